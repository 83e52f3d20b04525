#pragma once

#include "framework/Text.h"

/// The installers that use one shared file, which stays as long as any of them is left. The machine's registry holds
/// them as GUIDs in braces, joined by ", ". Failures of the registry raise CInstallException.
class UsageList
{
public:
    explicit UsageList(CString fileName) : m_fileName(std::move(fileName)) {}

    /// False if the user was listed already.
    bool Add(const CString& user) const;

    enum class Removal
    {
        NotListed,
        LastUser,
        OthersRemain,
    };
    Removal Remove(const CString& user) const;

    /// Never raises: a list that cannot be read has no other users.
    bool HasOtherUsers(const CString& user) const;

private:
    CString m_fileName;
};
