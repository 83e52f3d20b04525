#include "install/FileSequence.h"

#include "install/DriverFiles.h"
#include "install/RestartOperations.h"
#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/Installation.h"
#include "support/Isolated.h"
#include "support/Simulator.h"
#include "support/UfxErrors.h"

namespace
{

using test::FileContents;
using test::PutFile;

constexpr char kName[] = "DARADIV64.SYS";
constexpr InstallOptions kOptions = InstallOptions::UsageList;
/// What the new driver is while its registration fails: no driver, which does not start.
constexpr char kBrokenDriver[] = "no driver at all";

/// The real service control manager, which refuses the Nth question for a service's status, or every opening of
/// itself from the Nth on, and takes no time but counts it.
class RefusingSystem : public CUfxServiceSystem
{
public:
    void RefuseStatus(int call) { m_callsToRefusal = call; }
    void RefuseManager(int fromCall = 1) { m_openingsToRefusal = fromCall; }

    UniqueService OpenManager(const CString& computerPrefix, DWORD rights) override
    {
        ::SetLastError(ERROR_ACCESS_DENIED);
        const bool refuses = m_openingsToRefusal > 0 && --m_openingsToRefusal == 0;
        if (refuses)
            m_openingsToRefusal = 1;
        return refuses ? UniqueService() : CUfxServiceSystem::OpenManager(computerPrefix, rights);
    }

    std::optional<SERVICE_STATUS> QueryStatus(SC_HANDLE service) override
    {
        if (m_callsToRefusal > 0 && --m_callsToRefusal == 0)
        {
            ::SetLastError(ERROR_ACCESS_DENIED);
            return std::nullopt;
        }
        return CUfxServiceSystem::QueryStatus(service);
    }

    void Sleep(std::chrono::milliseconds duration) override { slept += duration; }

    std::chrono::milliseconds slept{};

private:
    int m_callsToRefusal = 0;
    int m_openingsToRefusal = 0;
};

/// How the registration of a FailingDriver fails.
enum class RegisterFault
{
    NoDriver, ///< The file in place is no driver, and does not start.
    Refused,  ///< The step raises before it begins.
};

/// The kernel driver, whose Nth step fails until the user answers Retry.
class FailingDriver : public CIfZkSys
{
public:
    FailingDriver(const CString& sourceFolder, int failingStep, RegisterFault registerFault = RegisterFault::NoDriver)
        : CIfZkSys(kName, sourceFolder, test::SystemPath("drivers"), {}, s_system), m_stepsToGo(failingStep),
          m_registerFault(registerFault)
    {
        SetUser(test::kOwnUser);
    }

    /// The step that has failed; empty if there were fewer than N.
    const std::string& FailedStep() const { return m_failedStep; }

    void Answer(int answer)
    {
        // After Ignore the fault is still there; a rollback is to succeed. A driver that does not start is mended only
        // for another attempt.
        if (answer == IDIGNORE)
            return;
        m_cured = true;
        if (answer == IDRETRY && !m_startingDriver.empty())
            PutFile(GetDestinationPath(), std::exchange(m_startingDriver, {}));
    }

    bool CompareVersions(InstallOptions options) override
    {
        return Step("compare"), CIfZkSys::CompareVersions(options);
    }
    void CheckAccess() override { Step("access"), CIfZkSys::CheckAccess(); }
    void Unregister() override { Step("unregister"), CIfZkSys::Unregister(); }
    void RemoveUsage() override { Step("remove usage"), CIfZkSys::RemoveUsage(); }
    void AddUsage() override { Step("add usage"), CIfZkSys::AddUsage(); }
    void DeleteDestination() override { Step("delete"), CIfZkSys::DeleteDestination(); }
    void Commit() override { Step("commit"), CIfZkSys::Commit(); }

    // Fails for real, and halfway: after the old file has been moved away.
    void Install() override
    {
        const auto lock = Fails("install") ? test::LockFile(GetSourcePath()) : UniqueKernelHandle();
        CIfZkSys::Install();
    }

    // Fails for real: the file in place is no driver, until the user has mended it.
    void Register() override
    {
        if (m_registerFault == RegisterFault::Refused)
            Step("register");
        else if (Fails("register"))
        {
            m_startingDriver = FileContents(GetDestinationPath());
            PutFile(GetDestinationPath(), kBrokenDriver);
        }
        CIfZkSys::Register();
    }

private:
    bool Fails(const std::string& step)
    {
        if (--m_stepsToGo == 0)
            m_failedStep = step;
        return step == m_failedStep && !m_cured;
    }

    void Step(const std::string& step)
    {
        if (Fails(step))
            ThrowError(InstallError::AccessDenied);
    }

    static inline RefusingSystem s_system;

    int m_stepsToGo;
    RegisterFault m_registerFault;
    std::string m_failedStep;
    bool m_cured = false;
    std::string m_startingDriver;
};

/// The kernel driver's service before a run: none, one that the user starts by hand, the usual one, and one that the
/// user has switched off. Each is stopped, since a running driver's file cannot be replaced.
const std::optional<test::ServiceInfo> kServicesBefore[] = {
    std::nullopt, test::ServiceInfo{SERVICE_DEMAND_START, false}, test::ServiceInfo{SERVICE_AUTO_START, false},
    test::ServiceInfo{SERVICE_DISABLED, false}};
constexpr test::ServiceInfo kRegistered{SERVICE_AUTO_START, true};
/// Running ones, whose file is in use: the user leaves it to the restart.
const std::optional<test::ServiceInfo> kRunningServicesBefore[] = {test::ServiceInfo{SERVICE_DEMAND_START, true},
                                                                   test::ServiceInfo{SERVICE_AUTO_START, true}};

/// Empties the restart's queue, which the runs before have filled.
void ClearRestartOperations()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Control\Session Manager)", 0, KEY_SET_VALUE,
                        &key) == ERROR_SUCCESS)
    {
        ::RegDeleteValueA(key, "PendingFileRenameOperations");
        ::RegCloseKey(key);
    }
}

bool IsQueuedForTheRestart(const std::string& path)
{
    return std::ranges::any_of(test::RestartOperations(),
                               [&](const std::string& queued) { return EqualsNoCase(queued, "\\??\\" + path); });
}

class DriverRun : public testing::Test
{
protected:
    using Run = void (FileSequence::*)(InstallOptions, CInstallFile&);
    using Check = void (DriverRun::*)(const std::string& step, int answer, bool failed,
                                      const std::optional<test::ServiceInfo>& before) const;

    DriverRun() { test::UseRealRegistry(); }

    /// Makes each step of an update or a removal fail in turn, starting from every service before it.
    void FailEveryStep(Run run, int answer, Check check, const std::vector<std::string>& steps,
                       std::span<const std::optional<test::ServiceInfo>> servicesBefore = kServicesBefore)
    {
        std::vector<std::string> failedSteps;
        for (std::size_t step = 1;; ++step)
        {
            std::string failedStep;
            for (const std::optional<test::ServiceInfo>& before : servicesBefore)
                failedStep = FailStep(run, answer, check, step, before);
            if (failedStep.empty())
                break;
            failedSteps.push_back(failedStep);
        }
        EXPECT_EQ(failedSteps, steps);
    }

    /// Returns the step that has failed; empty if there were fewer.
    std::string FailStep(Run run, int answer, Check check, std::size_t step,
                         const std::optional<test::ServiceInfo>& before)
    {
        test::StopKernelDriver();
        PutFile(installed, oldDriver);
        test::SetKernelDriverService(before);
        test::UsageLists().Set(kName, run == &FileSequence::RemoveComponent ? test::kOwnUser : bothUsers);
        ClearRestartOperations();
        ::DeleteFileA(waiting.c_str());

        FailingDriver driver(test::TempFolder(), static_cast<int>(step));
        const InstallUser user([&](const CString& text, UINT) {
            return text.ends_with("is in use.") ? IDIGNORE : (driver.Answer(answer), answer);
        });
        const bool failed =
            test::Raised<CInstallException>([&] { (FileSequence(user).*run)(kOptions, driver); }).has_value();
        if (!driver.FailedStep().empty())
        {
            SCOPED_TRACE(driver.FailedStep());
            SCOPED_TRACE(before ? Printf("start type %lu", before->startType) : CString("no service"));
            (this->*check)(driver.FailedStep(), answer, failed, before);
        }
        return driver.FailedStep();
    }

    void FailEveryUpdateStep(int answer)
    {
        FailEveryStep(
            &FileSequence::InstallComponent, answer, &DriverRun::CheckUpdate,
            {"compare", "access", "unregister", "remove usage", "install", "register", "add usage", "commit"});
    }

    void FailEveryRemovalStep(int answer)
    {
        FailEveryStep(&FileSequence::RemoveComponent, answer, &DriverRun::CheckRemoval,
                      {"access", "unregister", "remove usage", "delete", "commit"});
    }

    // From a running driver, the file is replaced at once and the old one deleted at the restart, or the file deleted
    // then, by steps that cannot fail here.
    void FailEveryRunningUpdateStep(int answer)
    {
        FailEveryStep(&FileSequence::InstallComponent, answer, &DriverRun::CheckUpdate,
                      {"compare", "access", "unregister", "remove usage", "register", "add usage", "commit"},
                      kRunningServicesBefore);
    }

    void FailEveryRunningRemovalStep(int answer)
    {
        FailEveryStep(&FileSequence::RemoveComponent, answer, &DriverRun::CheckRemoval,
                      {"access", "unregister", "remove usage", "commit"}, kRunningServicesBefore);
    }

    void CheckUpdate(const std::string& step, int answer, bool failed,
                     const std::optional<test::ServiceInfo>& before) const
    {
        // The removal of the old registration is worth no more than a message.
        const bool stops = answer == IDABORT && step != "unregister" && step != "remove usage";
        const bool rolledBack = stops && step != "commit";
        const auto ignored = [&](const char* name) { return answer == IDIGNORE && step == name; };
        const bool staysOld = rolledBack || ignored("install");
        EXPECT_EQ(failed, stops);
        EXPECT_TRUE(FileContents(installed) ==
                    (staysOld ? oldDriver : (ignored("register") ? std::string(kBrokenDriver) : newDriver)));

        // A driver that did not start keeps the service that was made for it.
        EXPECT_EQ(test::KernelDriverService(),
                  rolledBack ? before
                             : std::optional(ignored("register") ? test::ServiceInfo{SERVICE_AUTO_START, false}
                                                                 : kRegistered));
        EXPECT_EQ(test::UsageLists().Text(kName), ignored("add usage") ? test::kOtherUser : bothUsers);
        if (rolledBack)
        {
            // Also the old file that waited for the restart's deletion.
            EXPECT_FALSE(test::Exists(waiting));
            EXPECT_FALSE(IsQueuedForTheRestart(waiting));
        }
        else
        {
            EXPECT_FALSE(IsQueuedForTheRestart(installed));
        }
    }

    void CheckRemoval(const std::string& step, int answer, bool failed,
                      const std::optional<test::ServiceInfo>& before) const
    {
        const bool stops = answer == IDABORT;
        const bool rolledBack = stops && step != "commit";
        EXPECT_EQ(failed, stops);

        const auto kept = [&](const char* name) { return rolledBack || (answer == IDIGNORE && step == name); };
        // A driver that ran is deleted at the restart.
        EXPECT_EQ(test::Exists(installed) && !IsQueuedForTheRestart(installed), kept("delete"));
        EXPECT_EQ(test::KernelDriverService(), kept("unregister") ? before : std::nullopt);
        EXPECT_EQ(test::UsageLists().Text(kName), kept("remove usage") ? std::optional(test::kOwnUser) : std::nullopt);
    }

    const std::string oldDriver = FileContents(test::Simulator::MediaFolder() + "\\" + kName);
    const std::string newDriver = oldDriver + "of the same version, but longer";
    const std::string source = PutFile(kName, newDriver);
    const std::string installed = test::SystemPath(std::string("drivers\\") + kName);
    /// Where the old file of a running driver waits for its deletion at the restart.
    const std::string waiting = installed.substr(0, installed.size() - 1) + '_';
    const std::string bothUsers = test::kOtherUser + ", " + test::kOwnUser;
};

// Suites of their own, so that they run side by side.
using DriverUpdate = DriverRun;
using AbortedUpdate = DriverRun;
using RetriedUpdate = DriverRun;
using IgnoredUpdate = DriverRun;
using AbortedRemoval = DriverRun;
using RetriedRemoval = DriverRun;
using IgnoredRemoval = DriverRun;

TEST_F(AbortedUpdate, GivesARunningDriverItsFileAndServiceBack)
{
    // The running driver's file has been replaced at once, and the old one waits for the restart's deletion; or the
    // deletion of the file has not been queued yet.
    const struct
    {
        Run run;
        int failingStep;
        const char* failedStep;
    } cases[] = {{&FileSequence::InstallComponent, 5, "register"},
                 {&FileSequence::InstallComponent, 6, "add usage"},
                 {&FileSequence::RemoveComponent, 3, "remove usage"}};
    for (const auto& [run, failingStep, failedStep] : cases)
    {
        for (const test::ServiceInfo before :
             {test::ServiceInfo{SERVICE_AUTO_START, true}, test::ServiceInfo{SERVICE_DEMAND_START, true}})
        {
            SCOPED_TRACE(Printf("%s, start type %lu", failedStep, before.startType));
            test::StopKernelDriver();
            PutFile(installed, oldDriver);
            test::SetKernelDriverService(before);
            const std::string list = run == &FileSequence::RemoveComponent ? test::kOwnUser : bothUsers;
            test::UsageLists().Set(kName, list);
            ClearRestartOperations();
            ::DeleteFileA(waiting.c_str());

            FailingDriver driver(test::TempFolder(), failingStep);
            const InstallUser user([&](const CString& text, UINT) {
                return text.ends_with("is in use.") ? IDIGNORE : (driver.Answer(IDABORT), IDABORT);
            });
            EXPECT_TRUE(test::Raised<CInstallException>([&] { (FileSequence(user).*run)(kOptions, driver); }));
            EXPECT_EQ(driver.FailedStep(), failedStep);
            EXPECT_EQ(test::KernelDriverService(), before);
            EXPECT_TRUE(FileContents(installed) == oldDriver);
            EXPECT_FALSE(test::Exists(waiting));
            for (const std::string& path : {installed, waiting})
            {
                EXPECT_THAT(test::RestartOperations(),
                            testing::Not(testing::Contains(testing::StrCaseEq("\\??\\" + path))));
            }
            EXPECT_EQ(test::UsageLists().Text(kName), list);
        }
    }
}

TEST_F(AbortedUpdate, LosesNothingAtAnyStep)
{
    FailEveryUpdateStep(IDABORT);
}

TEST_F(RetriedUpdate, LosesNothingAtAnyStep)
{
    FailEveryUpdateStep(IDRETRY);
}

TEST_F(IgnoredUpdate, LosesNothingAtAnyStep)
{
    FailEveryUpdateStep(IDIGNORE);
}

TEST_F(AbortedRemoval, LosesNothingAtAnyStep)
{
    FailEveryRemovalStep(IDABORT);
}

TEST_F(RetriedRemoval, LosesNothingAtAnyStep)
{
    FailEveryRemovalStep(IDRETRY);
}

TEST_F(IgnoredRemoval, LosesNothingAtAnyStep)
{
    FailEveryRemovalStep(IDIGNORE);
}

using AbortedRunningUpdate = DriverRun;
using RetriedRunningUpdate = DriverRun;
using IgnoredRunningUpdate = DriverRun;
using RetriedRunningRemoval = DriverRun;
using IgnoredRunningRemoval = DriverRun;

TEST_F(AbortedRunningUpdate, LosesNothingAtAnyStep)
{
    FailEveryRunningUpdateStep(IDABORT);
}

TEST_F(RetriedRunningUpdate, LosesNothingAtAnyStep)
{
    FailEveryRunningUpdateStep(IDRETRY);
}

TEST_F(IgnoredRunningUpdate, LosesNothingAtAnyStep)
{
    FailEveryRunningUpdateStep(IDIGNORE);
}

TEST_F(RetriedRunningRemoval, LosesNothingAtAnyStep)
{
    FailEveryRunningRemovalStep(IDRETRY);
}

TEST_F(IgnoredRunningRemoval, LosesNothingAtAnyStep)
{
    FailEveryRunningRemovalStep(IDIGNORE);
}

TEST_F(DriverUpdate, LeavesNoServiceOfAFirstDriverThatDoesNotStart)
{
    PutFile(source, "no driver at all");
    CIfZkSys driver(kName, test::TempFolder(), test::SystemPath("drivers"));
    EXPECT_THAT([&] { FileSequence({}).InstallComponent(kOptions, driver); },
                test::RaisesUfx(ToUnderlying(InstallError::Register)));
    EXPECT_FALSE(test::KernelDriverService());
    EXPECT_FALSE(test::Exists(installed));
}

/// The kernel driver, whose first unregistration fails at the Nth status query, and whose first addition of its usage
/// entry fails.
class HalfUnregisteredDriver : public CIfZkSys
{
public:
    HalfUnregisteredDriver(const CString& sourceFolder, RefusingSystem& system, int refusedStatus)
        : CIfZkSys(kName, sourceFolder, test::SystemPath("drivers"), {}, system), m_system(system),
          m_refusedStatus(refusedStatus)
    {
        SetUser(test::kOwnUser);
    }

    void Unregister() override
    {
        m_system.RefuseStatus(std::exchange(m_refusedStatus, 0));
        CIfZkSys::Unregister();
    }
    // Only at the first attempt, so that the rollback can put the entry back.
    void AddUsage() override
    {
        if (std::exchange(m_addUsageFails, false))
            ThrowError(InstallError::AccessDenied);
        CIfZkSys::AddUsage();
    }

private:
    RefusingSystem& m_system;
    int m_refusedStatus;
    bool m_addUsageFails = true;
};

TEST_F(DriverUpdate, GetsItsServiceBackAfterAnUnregistrationThatWasIgnored)
{
    // Before the service is looked at, and after.
    for (const int refusedStatus : {1, 2})
    {
        for (const test::ServiceInfo before :
             {test::ServiceInfo{SERVICE_DEMAND_START, false}, test::ServiceInfo{SERVICE_DISABLED, false}})
        {
            SCOPED_TRACE(Printf("status query %d, start type %lu", refusedStatus, before.startType));
            PutFile(installed, oldDriver);
            test::SetKernelDriverService(before);
            test::UsageLists().Set(kName, bothUsers);

            RefusingSystem system;
            HalfUnregisteredDriver driver(test::TempFolder(), system, refusedStatus);
            std::vector<int> answers;
            const InstallUser user([&](const CString& text, UINT) {
                answers.push_back(text.find("deinstalled") != CString::npos ? IDIGNORE : IDABORT);
                return answers.back();
            });
            EXPECT_TRUE(
                test::Raised<CInstallException>([&] { FileSequence(user).InstallComponent(kOptions, driver); }));
            EXPECT_THAT(answers, testing::ElementsAre(IDIGNORE, IDABORT));
            EXPECT_EQ(test::KernelDriverService(), before);
            EXPECT_TRUE(FileContents(installed) == oldDriver);
            EXPECT_EQ(test::UsageLists().Text(kName), bothUsers);
        }
    }
}

TEST_F(DriverUpdate, SaysThatTheServiceManagerRefused)
{
    test::SetKernelDriverService(test::ServiceInfo{SERVICE_DEMAND_START, false});
    RefusingSystem system;
    system.RefuseManager();
    CIfZkSys driver(kName, test::TempFolder(), test::SystemPath("drivers"), {}, system);
    for (const auto& [step, error] :
         {std::pair{&CIfZkSys::Unregister, InstallError::Unregister}, {&CIfZkSys::Register, InstallError::Register}})
    {
        EXPECT_THAT([&] { (driver.*step)(); },
                    test::RaisesUfx(ToUnderlying(error), installed, std::to_string(IDS_ERR_SERVICE_MANAGER_ACCESS)));
    }
}

TEST_F(DriverUpdate, LooksAtTheServiceThroughItsServiceManagerBeforeAnyChange)
{
    const test::ServiceInfo before{SERVICE_DEMAND_START, false};
    test::SetKernelDriverService(before);
    // The first opening is the look at the service; the change after it is refused.
    RefusingSystem system;
    system.RefuseManager(2);
    CIfZkSys driver(kName, test::TempFolder(), test::SystemPath("drivers"), {}, system);
    EXPECT_THAT([&] { driver.Unregister(); }, test::RaisesUfx(ToUnderlying(InstallError::Unregister), installed,
                                                              std::to_string(IDS_ERR_SERVICE_MANAGER_ACCESS)));
    EXPECT_EQ(test::KernelDriverService(), before);
}

TEST_F(DriverUpdate, BeginsItsRegistrationWithAPause)
{
    test::SetKernelDriverService(test::ServiceInfo{SERVICE_DEMAND_START, false});
    RefusingSystem system;
    system.RefuseManager();
    CIfZkSys driver(kName, test::TempFolder(), test::SystemPath("drivers"), {}, system);
    EXPECT_THAT([&] { driver.Register(); }, test::RaisesUfx(ToUnderlying(InstallError::Register)));
    EXPECT_EQ(system.slept, std::chrono::seconds(1));
}

using ReinstalledDriver = DriverRun;

TEST_F(ReinstalledDriver, ComesBackWholeOrNotAtAllAfterARemovalThatWaitsForTheRestart)
{
    // The removal has left the file for the restart to delete, and taken its service and usage entry.
    PutFile(installed, oldDriver);
    PutFile(source, oldDriver);
    test::SetKernelDriverService(std::nullopt);
    DeleteFileAtReboot(installed);

    const auto queued = [&] { return testing::Contains(testing::StrCaseEq("\\??\\" + installed)); };
    // The steps register, add usage, and none.
    for (const int failingStep : {2, 3, 0})
    {
        SCOPED_TRACE(failingStep);
        // The file is the old one, which did start.
        FailingDriver driver(test::TempFolder(), failingStep, RegisterFault::Refused);
        const InstallUser user([&](const CString&, UINT) { return driver.Answer(IDABORT), IDABORT; });
        const bool failed =
            test::Raised<CInstallException>([&] { FileSequence(user).InstallComponent(kOptions, driver); }).has_value();
        EXPECT_EQ(failed, failingStep != 0);
        EXPECT_TRUE(FileContents(installed) == oldDriver);
        if (failed)
        {
            EXPECT_THAT(test::RestartOperations(), queued());
            EXPECT_EQ(test::KernelDriverService(), std::nullopt);
            EXPECT_EQ(test::UsageLists().Text(kName), std::nullopt);
        }
        else
        {
            EXPECT_THAT(test::RestartOperations(), testing::Not(queued()));
            EXPECT_EQ(test::KernelDriverService(), kRegistered);
            EXPECT_EQ(test::UsageLists().Text(kName), test::kOwnUser);
        }
    }

    // Switched off by the user afterwards, the driver stays so.
    test::SetKernelDriverService(std::nullopt);
    FailingDriver driver(test::TempFolder(), 0);
    FileSequence({}).InstallComponent(kOptions, driver);
    EXPECT_EQ(test::KernelDriverService(), std::nullopt);
}

class FileInUse : public testing::Test
{
protected:
    FileInUse() { test::UsageLists().Set("A.DLL", test::kOwnUser); }

    void Run(void (FileSequence::*run)(InstallOptions, CInstallFile&), std::vector<int> userAnswers)
    {
        answers = std::move(userAnswers);
        questions.clear();
        CInstallFile file("A.DLL", test::TempPath("new"), test::TempPath("system"));
        file.SetUser(test::kOwnUser);
        (sequence.*run)(kOptions, file);
    }

    const std::string installed = PutFile("system\\A.DLL", "old");
    const std::string source = PutFile("new\\A.DLL", "newer");

    std::vector<int> answers;
    std::vector<std::string> questions;
    const InstallUser user{[this](const CString& text, UINT) {
        questions.push_back(text);
        return answers.at(questions.size() - 1);
    }};
    FileSequence sequence{user};
};

TEST_F(FileInUse, IsAskedAboutOnceAndThenLeftToTheRestart)
{
    {
        // As Windows holds a loaded library: it can be renamed, but not written.
        const auto lock = test::LockFile(installed, FILE_SHARE_READ | FILE_SHARE_DELETE);
        Run(&FileSequence::InstallComponent, {IDRETRY, IDIGNORE});
    }
    EXPECT_EQ(FileContents(installed), "newer");
    EXPECT_THAT(questions, testing::ElementsAre("File " + installed + " is in use.", testing::_));

    const auto lock = test::LockFile(installed, FILE_SHARE_READ | FILE_SHARE_DELETE);
    Run(&FileSequence::RemoveComponent, {});
    EXPECT_TRUE(test::Exists(installed));
    EXPECT_EQ(test::UsageLists().Text("A.DLL"), std::nullopt);
}

TEST_F(FileInUse, IsNotDeletedAtTheRestartOnceInstalledAgain)
{
    test::UseRealRegistry();
    const std::string oldFile = FileContents(installed);
    // The same file again, which stays, and a newer one, which is copied.
    for (const bool same : {true, false})
    {
        {
            const auto lock = test::LockFile(installed, FILE_SHARE_READ | FILE_SHARE_DELETE);
            Run(&FileSequence::RemoveComponent, {IDIGNORE});
        }
        ASSERT_THAT(test::RestartOperations(), testing::Contains(testing::StrCaseEq("\\??\\" + installed)));
        if (same)
            ::CopyFileA(installed.c_str(), source.c_str(), FALSE);
        else
            PutFile(source, "newest");
        Run(&FileSequence::InstallComponent, {});
        EXPECT_THAT(test::RestartOperations(),
                    testing::Not(testing::Contains(testing::StrCaseEq("\\??\\" + installed))));
        EXPECT_EQ(FileContents(installed), same ? oldFile : "newest");
    }

    // An installation that is undone leaves the removal as it was.
    {
        const auto lock = test::LockFile(installed, FILE_SHARE_READ | FILE_SHARE_DELETE);
        Run(&FileSequence::RemoveComponent, {});
    }
    PutFile(source, "newer still");
    const auto readOnly = test::UsageLists().Restrict(KEY_READ);
    EXPECT_TRUE(test::Raised<CInstallException>([&] { Run(&FileSequence::InstallComponent, {IDIGNORE, IDABORT}); }));
    EXPECT_EQ(FileContents(installed), "newest");
    EXPECT_THAT(test::RestartOperations(), testing::Contains(testing::StrCaseEq("\\??\\" + installed)));
}

TEST_F(FileInUse, IsStillDeletedAtTheRestartWhenItsReplacementIsUndone)
{
    test::UseRealRegistry();
    test::UsageLists().Set("A.DLL", test::kOwnUser);
    // As Windows holds a loaded library: it can be renamed, but not written.
    const auto lock = test::LockFile(installed, FILE_SHARE_READ | FILE_SHARE_DELETE);
    Run(&FileSequence::RemoveComponent, {IDIGNORE});
    ASSERT_THAT(test::RestartOperations(), testing::Contains(testing::StrCaseEq("\\??\\" + installed)));

    // Replaced at the restart without a question, then undone at the usage entry after the message about the old one:
    // the old file, still held, is back under its name, and only its own deletion waits.
    const auto readOnly = test::UsageLists().Restrict(KEY_READ);
    EXPECT_TRUE(test::Raised<CInstallException>([&] { Run(&FileSequence::InstallComponent, {IDIGNORE, IDABORT}); }));
    EXPECT_EQ(FileContents(installed), "old");
    const std::string waiting = test::TempPath("system\\A.DL_");
    EXPECT_FALSE(test::Exists(waiting));
    EXPECT_THAT(test::RestartOperations(), testing::Contains(testing::StrCaseEq("\\??\\" + installed)));
    EXPECT_THAT(test::RestartOperations(), testing::Not(testing::Contains(testing::StrCaseEq("\\??\\" + waiting))));
    EXPECT_EQ(test::UsageLists().Text("A.DLL"), std::nullopt);
}

TEST_F(FileInUse, KeepsItsUsageEntryWhenTheReplacementIsAborted)
{
    const auto lock = test::LockFile(installed, FILE_SHARE_READ);
    EXPECT_THAT(
        [&] {
            Run(&FileSequence::InstallComponent, {IDIGNORE, IDRETRY, IDABORT});
        },
        test::RaisesUfx(ToUnderlying(InstallError::Copy)));
    EXPECT_EQ(FileContents(installed), "old");
    EXPECT_EQ(test::UsageLists().Text("A.DLL"), test::kOwnUser);
}

TEST_F(FileInUse, IsNotTakenForRemovedWhenItCannotBeDeleted)
{
    const auto lock = test::LockFile(installed);
    EXPECT_THAT(
        [&] {
            Run(&FileSequence::RemoveComponent, {IDIGNORE, IDABORT});
        },
        test::RaisesUfx(ToUnderlying(InstallError::Delete), installed));
    EXPECT_EQ(test::UsageLists().Text("A.DLL"), test::kOwnUser);
}

} // namespace
