#pragma once

#include "install/InstallFile.h"
#include "install/InstallUser.h"

/// Takes files through the steps of their installation or removal, and asks the user about each step that fails.
///
/// Abort passes the step's CInstallException on. The file is then the whole old one with its registration and its
/// usage entry, or, if only the clearing up has failed, the whole new one with both. That holds for a file that was in
/// use too, whose old copy waits for the restart's deletion until the replacement is undone.
class FileSequence
{
public:
    /// `user` must outlive the object.
    explicit FileSequence(const InstallUser& user) : m_user(user) {}

    void InstallComponent(InstallOptions options, CInstallFile& file);
    void RemoveComponent(InstallOptions options, CInstallFile& file);

private:
    enum class When
    {
        Now,
        AtRestart,
    };

    /// Reports a step's error, and goes on whatever the answer.
    void RunRegardless(const std::function<void()>& step) const;

    bool IsToBeKept(InstallOptions options, CInstallFile& file) const;
    When GainAccess(CInstallFile& file) const;
    void PutInPlace(CInstallFile& file, When when);
    bool Release(InstallOptions options, CInstallFile& file) const;
    void Delete(CInstallFile& file, When when);

    const InstallUser& m_user;

    /// Once the user has agreed to a restart for one file, they are not asked about the next.
    bool m_restartAgreed = false;
};
