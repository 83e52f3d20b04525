#pragma once

#include "framework/Text.h"

/// Checks that the file which the user has named is a sound control file of the bulk licence management. Raises the
/// dxs::Exception that says why it is not.
void VerifyBlmFile(const CString& typedName);
