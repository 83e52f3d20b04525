#pragma once

#include "framework/Registrar.h"

/// The applet's self-registration: the entries that describe the product's file types to its shell extension.
class CThisComModule
{
public:
    /// Applies the applet's script, then that of each installed language module. Only the first one counts: its failure
    /// is shown to the user and returned.
    [[nodiscard]] HRESULT RegisterServer(Registrar::Action action) const;
};

/// Shows `text` and, unless `code` is 0, what the system has to say about that.
void ShowRegistrationError(const CString& text, HRESULT code);
