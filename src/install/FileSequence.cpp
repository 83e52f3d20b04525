#include "install/FileSequence.h"

#include "framework/ScopeExit.h"

namespace
{

/// The error of a step, without telling the user.
InstallError Try(const std::function<void()>& step)
{
    try
    {
        step();
        return InstallError::None;
    }
    catch (const CInstallException& error)
    {
        return error.GetError();
    }
}

} // namespace

void FileSequence::InstallComponent(InstallOptions options, CInstallFile& file)
{
    const bool keepsUsage = HasAny(options, InstallOptions::UsageList);
    const bool isUpdate = file.DestinationExists();
    if (isUpdate && IsToBeKept(options, file))
    {
        ScopeExit rollBack([&] { file.Rollback(); });
        bool removed = false;
        m_user.Run([&] { removed = file.KeepAtRestart(); });
        if (removed)
        {
            // Only the file waited for the restart; the removal has taken its registration already.
            m_user.Run([&] { file.Register(); });
            if (keepsUsage)
                m_user.Run([&] { file.AddUsage(); });
        }
        else if (keepsUsage)
        {
            RunRegardless([&] { file.AddUsage(); });
        }
        rollBack.Dismiss();
        file.Commit();
        return;
    }

    ScopeExit rollBack([&] { file.Rollback(); });
    When when = When::Now;
    if (isUpdate)
    {
        when = GainAccess(file);
        RunRegardless([&] { file.Unregister(); });
        if (keepsUsage)
            RunRegardless([&] { file.RemoveUsage(); });
    }

    PutInPlace(file, when);
    m_user.Run([&] { file.Register(); });
    if (keepsUsage)
        m_user.Run([&] { file.AddUsage(); });

    rollBack.Dismiss();
    m_user.Run([&] { file.Commit(); });
}

void FileSequence::RemoveComponent(InstallOptions options, CInstallFile& file)
{
    if (file.DestinationExists())
    {
        ScopeExit rollBack([&] { file.Rollback(); });
        const When when = GainAccess(file);
        if (Release(options, file))
            Delete(file, when);
        rollBack.Dismiss();
    }
    else
    {
        Try([&] { file.RemoveUsage(); });
    }
    m_user.Run([&] { file.Commit(); });
}

void FileSequence::RunRegardless(const std::function<void()>& step) const
{
    try
    {
        step();
    }
    catch (const CInstallException& error)
    {
        m_user.ReportInstallError(error);
    }
}

bool FileSequence::IsToBeKept(InstallOptions options, CInstallFile& file) const
{
    bool upToDate = false;
    return m_user.Run([&] { upToDate = file.CompareVersions(options); }).answer == IDYES || upToDate;
}

FileSequence::When FileSequence::GainAccess(CInstallFile& file) const
{
    if (m_restartAgreed && Try([&] { file.CheckAccess(); }) == InstallError::InUse)
        return When::AtRestart;

    const StepOutcome outcome = m_user.Run([&] { file.CheckAccess(); });
    if (outcome.error == InstallError::InUse)
        return When::AtRestart;
    if (outcome.answer == IDIGNORE)
        file.ClearReadOnly();
    return When::Now;
}

void FileSequence::PutInPlace(CInstallFile& file, When when)
{
    if (when == When::AtRestart)
    {
        m_restartAgreed |= m_user.Run([&] { file.ReplaceAtReboot(); }).error == InstallError::None;
    }
    else if (m_user.Run([&] { file.Install(); }).answer == IDIGNORE)
    {
        file.ClearReadOnly();
        Try([&] { file.Install(); });
        // The following steps then register the old file again.
        file.RestoreIfMissing();
    }
}

// False if the file must stay for its other users.
bool FileSequence::Release(InstallOptions options, CInstallFile& file) const
{
    bool shared = file.QueryUsage();
    if (!shared)
        m_user.Run([&] { file.Unregister(); });
    if (HasAny(options, InstallOptions::UsageList))
        shared |= m_user.Run([&] { file.RemoveUsage(); }).error == InstallError::Shared;
    return !shared;
}

void FileSequence::Delete(CInstallFile& file, When when)
{
    if (when == When::AtRestart)
        m_restartAgreed |= m_user.Run([&] { file.DeleteAtReboot(); }).error == InstallError::None;
    else
        m_user.Run([&] { file.DeleteDestination(); });
}
