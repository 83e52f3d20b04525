#pragma once

// What an access token says about the user. A group or privilege counts also while it is disabled.

#include "framework/Bytes.h"
#include "framework/Text.h"
#include "framework/UniqueHandle.h"

#include <vector>

/// The process's token, for queries; empty on failure.
UniqueKernelHandle OpenOwnProcessToken();

/// The record of the given class, together with all that it points to; empty on failure.
Bytes ReadTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS informationClass);

/// The names of the token's privileges, as the given computer (empty: this one) knows them.
std::vector<CString> ReadPrivilegeNames(HANDLE token, const CString& computer = {});

/// Whether the user for whom this thread works belongs to the local Administrators.
bool IsUserInAdministrators();
