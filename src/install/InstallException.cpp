#include "install/InstallException.h"

#include "base/StringBase.h"
#include "framework/Flags.h"

#include <algorithm>

namespace
{

using enum InstallError;

constexpr InstallError kSilentErrors[] = {None, Shared, UpToDate};
constexpr InstallError kGeneralErrors[] = {Internal,       WrongSystem,  BadParameter,
                                           NotImplemented, RegistryRead, RegistryWrite};
constexpr InstallError kFileErrors[] = {InUse,    ReadOnly,   AccessDenied, Rename,        Copy,
                                        Delete,   Move,       NotFound,     KernelDriver,  Create,
                                        Register, Unregister, Corrupt,      WrongProcessor};
constexpr InstallError kDecisions[] = {NewerVersion, OldLanguageModule};

bool IsAmong(InstallError error, std::span<const InstallError> errors)
{
    return std::ranges::find(errors, error) != errors.end();
}

std::optional<InstallQuestion> KnownQuestion(InstallError error)
{
    if (IsAmong(error, kGeneralErrors))
        return InstallQuestion{MB_OK | MB_ICONSTOP, IDABORT};
    if (IsAmong(error, kFileErrors))
        return InstallQuestion{MB_ABORTRETRYIGNORE | MB_ICONSTOP, IDABORT};
    if (IsAmong(error, kDecisions))
        return InstallQuestion{MB_YESNO | MB_ICONEXCLAMATION, IDYES};
    return std::nullopt;
}

} // namespace

CInstallException::CInstallException(InstallError error, CString first, CString second)
    : CUfxException(ToUnderlying(error), std::move(first), std::move(second))
{
}

CInstallException CInstallException::NewerVersion(CString sourcePath, CString sourceVersion, CString installedPath,
                                                  CString installedVersion)
{
    CInstallException question(InstallError::NewerVersion, std::move(sourcePath), std::move(installedPath));
    question.m_sourceVersion = std::move(sourceVersion);
    question.m_installedVersion = std::move(installedVersion);
    return question;
}

std::optional<InstallQuestion> CInstallException::GetQuestion() const
{
    if (IsAmong(GetError(), kSilentErrors))
        return std::nullopt;
    return KnownQuestion(GetError()).value_or(InstallQuestion{MB_OK | MB_ICONSTOP, IDIGNORE});
}

CString CInstallException::GetText() const
{
    if (!KnownQuestion(GetError()))
        return dxs::StringOld::FromId(IDS_INSTALL_UNKNOWN, GetCode());

    const UINT id = IDS_INSTALL_BASE + GetCode();
    const auto& texts = GetInserts();
    if (GetError() == InstallError::NewerVersion)
        return dxs::StringOld::FromId(id, texts[1], m_installedVersion, texts[0], m_sourceVersion);
    return dxs::StringOld::FromId(id, texts[0], texts[1]);
}
