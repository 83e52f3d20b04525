#pragma once

#include "resources/InstallIds.h"
#include "ui/UfxException.h"

#include <optional>

/// The installer's error numbers, which ZktGetLastError passes on.
enum class InstallError : UINT
{
    None = 0,
    NoTempFolder = 1,
    Shared = IDS_INSTALL_SHARED - IDS_INSTALL_BASE,
    Internal = IDS_INSTALL_INTERNAL - IDS_INSTALL_BASE,
    WrongSystem = IDS_INSTALL_WRONG_SYSTEM - IDS_INSTALL_BASE,
    BadParameter = IDS_INSTALL_BAD_PARAMETER - IDS_INSTALL_BASE,
    NotImplemented = IDS_INSTALL_NOT_IMPLEMENTED - IDS_INSTALL_BASE,
    RegistryRead = IDS_INSTALL_REGISTRY_READ - IDS_INSTALL_BASE,
    RegistryWrite = IDS_INSTALL_REGISTRY_WRITE - IDS_INSTALL_BASE,
    InUse = IDS_INSTALL_IN_USE - IDS_INSTALL_BASE,
    ReadOnly = IDS_INSTALL_READ_ONLY - IDS_INSTALL_BASE,
    AccessDenied = IDS_INSTALL_ACCESS_DENIED - IDS_INSTALL_BASE,
    Rename = IDS_INSTALL_RENAME - IDS_INSTALL_BASE,
    Copy = IDS_INSTALL_COPY - IDS_INSTALL_BASE,
    Delete = IDS_INSTALL_DELETE - IDS_INSTALL_BASE,
    Move = IDS_INSTALL_MOVE - IDS_INSTALL_BASE,
    NotFound = IDS_INSTALL_NOT_FOUND - IDS_INSTALL_BASE,
    KernelDriver = IDS_INSTALL_KERNEL_DRIVER - IDS_INSTALL_BASE,
    Create = IDS_INSTALL_CREATE - IDS_INSTALL_BASE,
    Register = IDS_INSTALL_REGISTER - IDS_INSTALL_BASE,
    Unregister = IDS_INSTALL_UNREGISTER - IDS_INSTALL_BASE,
    Corrupt = IDS_INSTALL_CORRUPT - IDS_INSTALL_BASE,
    WrongProcessor = IDS_INSTALL_WRONG_PROCESSOR - IDS_INSTALL_BASE,
    NewerVersion = IDS_INSTALL_NEWER_VERSION - IDS_INSTALL_BASE,
    OldLanguageModule = IDS_INSTALL_OLD_LANGUAGE_MODULE - IDS_INSTALL_BASE,
    UpToDate = 500,
};

/// How an error is put to the user.
struct InstallQuestion
{
    UINT style;      ///< MB_ flags.
    int quietAnswer; ///< The button that counts when nobody can be asked.
};

/// A step of the installer has failed, or needs the user's decision.
class CInstallException : public CUfxException
{
public:
    /// The texts fill the message's "%s" in their order; the first is usually a path.
    explicit CInstallException(InstallError error, CString first = {}, CString second = {});

    /// The question whether an installed file is to be kept, since the source is older.
    static CInstallException NewerVersion(CString sourcePath, CString sourceVersion, CString installedPath,
                                          CString installedVersion);

    InstallError GetError() const { return static_cast<InstallError>(GetCode()); }

    /// None for what is not worth a message.
    std::optional<InstallQuestion> GetQuestion() const;
    CString GetText() const;

private:
    CString m_sourceVersion;
    CString m_installedVersion;
};
