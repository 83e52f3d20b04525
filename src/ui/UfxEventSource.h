#pragma once

#include "framework/Text.h"

/// A service as a source of messages in the event log.
struct CUfxEventSource
{
    CString name;
    CString computerPrefix; ///< "\\name", or empty for this computer.
    CString messageFile;
    bool systemLog = false; ///< The "System" log instead of the "Application" log.
};

/// Replaces whatever was registered under the source's name. Raises IDS_ERR_SERVICE_REGISTRY, also for an empty name.
void UfxRegisterEventSource(const CUfxEventSource& source);

/// A source that is not registered is no error. Raises like UfxRegisterEventSource.
void UfxRemoveEventSource(const CUfxEventSource& source);
