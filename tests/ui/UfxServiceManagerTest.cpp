#include "ui/UfxServiceManager.h"

#include "base/StringBase.h"
#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"
#include "support/UfxErrors.h"
#include "ui/UfxException.h"
#include "ui/UfxPath.h"

#include <gmock/gmock.h>

#include <deque>
#include <set>

using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

using Flags = UfxServiceFlags;
using State = UfxServiceState;
using enum UfxServiceProgress;

constexpr Flags kDriver = Flags::KernelDriver | Flags::StartAutomatic;
constexpr const char* kRemote = R"(\\atlas)";

/// The real service control manager, in which services behave as the test scripts it and time passes at once.
class ScriptedSystem : public CUfxServiceSystem
{
public:
    CUfxOsVersion GetOsVersion() const override { return {CUfxOsVersion::kWindows4, isNT}; }
    bool IsAdministrator() const override { return administrator; }
    bool HasDriverPrivilege(const CString& computer) const override { return privilegedOn.contains(computer); }
    std::chrono::milliseconds Now() const override { return slept; }
    void Sleep(std::chrono::milliseconds duration) override { slept += duration; }

    UniqueService OpenManager(const CString& computer, DWORD rights) override
    {
        managedComputer = computer;
        ::SetLastError(ERROR_ACCESS_DENIED);
        return (rights & deniedRights) != 0 ? UniqueService() : CUfxServiceSystem::OpenManager({}, rights);
    }

    // A manager that never settles is refused in the end, so that its test fails rather than hangs.
    bool SendControl(SC_HANDLE, UfxServiceControl control) override
    {
        constexpr std::size_t kMostControls = 64;
        ::SetLastError(ERROR_SERVICE_REQUEST_TIMEOUT);
        if (controls.size() == kMostControls)
            return false;
        controls.push_back(control);
        return true;
    }

    std::optional<SERVICE_STATUS> QueryStatus(SC_HANDLE) override
    {
        ::SetLastError(ERROR_ACCESS_DENIED);
        if (states.empty())
            return std::nullopt;
        const SERVICE_STATUS status{.dwCurrentState = states.front(), .dwWin32ExitCode = ERROR_BAD_DRIVER};
        if (states.size() > 1)
            states.pop_front();
        return status;
    }

    bool isNT = true;
    bool administrator = true;
    std::set<CString> privilegedOn{""};
    DWORD deniedRights = 0;
    std::deque<DWORD> states; ///< The answers to status queries; the last one stays.

    std::optional<CString> managedComputer;
    std::vector<UfxServiceControl> controls;
    std::chrono::milliseconds slept{};
};

class RecordingManager : public CUfxServiceManager
{
public:
    using CUfxServiceManager::CUfxServiceManager;

    std::vector<UfxServiceProgress> steps;
    std::optional<UfxServiceProgress> declined;

protected:
    bool Progress(UfxServiceProgress step) override
    {
        steps.push_back(step);
        return step != declined;
    }
};

/// The error's number and the system error that its message names.
using Failure = std::pair<UINT, CString>;

class UfxServiceManager : public testing::Test
{
protected:
    UfxServiceManager() { test::UseRealRegistry(); }

    void Attach(RecordingManager& manager, const CString& file, Flags flags = kDriver, const CString& displayName = {},
                const CString& computer = {})
    {
        manager.Attach(m_name, file, displayName, computer, flags, 3s);
        manager.steps.clear();
    }

    /// Installs a service and attaches the scripted manager to it.
    void Script(std::deque<DWORD> states)
    {
        Attach(m_real, m_file, Flags::StartOnDemand);
        m_real.SetState(State::Stopped, false);
        Attach(m_scripted, m_file, Flags::StartOnDemand);
        m_system.states = std::move(states);
    }

    CString PutDriver() const
    {
        return test::PutFile(UfxGetSystemDir() + "\\drivers\\" + m_name + ".sys",
                             test::FileContents(test::Simulator::MediaFolder() + "\\DARADIV64.SYS"));
    }

    State RealState()
    {
        RecordingManager observer;
        Attach(observer, m_file);
        return observer.GetState();
    }

    test::Key Configuration() const { return {HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Services\)" + m_name}; }

    Failure FailureOf(CUfxServiceManager& manager, State target)
    {
        try
        {
            manager.SetState(target, false);
            return {};
        }
        catch (const CUfxException& error)
        {
            m_inserts = error.GetInserts();
            return {error.GetCode(), m_inserts[1]};
        }
    }

    const CString m_name = testing::UnitTest::GetInstance()->current_test_info()->name();
    const CString m_file = test::PutFile("service.exe");
    ScriptedSystem m_system;
    RecordingManager m_real;
    RecordingManager m_scripted{m_system};
    std::array<CString, 3> m_inserts;
};

} // namespace

TEST_F(UfxServiceManager, TakesADriverThroughItsWholeLife)
{
    const CString file = PutDriver();
    Attach(m_real, m_name, kDriver, "Test Driver");

    EXPECT_EQ(m_real.SetState(State::Running, false), State::NotInstalled);
    EXPECT_THAT(m_real.steps, ElementsAre(Begin, InstallBegin, InstallEnd, StartBegin, StartEnd, End));
    EXPECT_EQ(RealState(), State::Running);
    EXPECT_EQ(Configuration().Number("Type"), DWORD{SERVICE_KERNEL_DRIVER});
    EXPECT_EQ(Configuration().Number("Start"), DWORD{SERVICE_AUTO_START});

    // What is installed wins over what is given, except for the start type.
    Attach(m_real, "other", Flags::StartOnDemand, "Other");
    EXPECT_EQ(m_real.SetState(State::Running, true), State::Running);
    EXPECT_THAT(m_real.steps, ElementsAre(Begin, Reinstall, StopBegin, StopEnd, RemoveBegin, RemoveEnd, InstallBegin,
                                          InstallEnd, StartBegin, StartEnd, End));
    EXPECT_EQ(RealState(), State::Running);
    EXPECT_EQ(Configuration().Number("Start"), DWORD{SERVICE_DEMAND_START});
    EXPECT_EQ(m_real.GetContextText(), R"("Test Driver" driver (system32\drivers\)" + m_name + ".sys)");

    EXPECT_EQ(m_real.SetState(State::NotInstalled, false), State::Running);
    EXPECT_EQ(RealState(), State::NotInstalled);
    EXPECT_TRUE(::DeleteFileA(file.c_str()));
}

TEST_F(UfxServiceManager, DoesNothingAtTheTargetOrWhenProgressDeclines)
{
    Attach(m_real, m_file, Flags::StartOnDemand);
    EXPECT_EQ(m_real.SetState(State::NotInstalled, false), State::NotInstalled);
    EXPECT_THAT(m_real.steps, ElementsAre(Begin, End));

    const std::pair<UfxServiceProgress, State> cases[] = {
        {Begin, State::NotInstalled}, {InstallBegin, State::NotInstalled}, {StartBegin, State::Stopped},
        {Reinstall, State::Stopped},  {RemoveBegin, State::Stopped},
    };
    for (const auto& [declined, expected] : cases)
    {
        m_real.declined = declined;
        m_real.SetState(State::Running, true);
        EXPECT_THAT(std::span(m_real.steps).last(2), ElementsAre(declined, End));
        EXPECT_EQ(RealState(), expected);
    }
}

TEST_F(UfxServiceManager, NamesAMissingFileAndADriverThatDoesNotStart)
{
    Attach(m_real, R"(C:\nowhere\x)");
    EXPECT_EQ(m_real.GetState(), State::FileMissing);
    EXPECT_EQ(FailureOf(m_real, State::Running).first, UINT{IDS_ERR_SERVICE_FILE_NOT_FOUND});
    EXPECT_EQ(m_inserts[0], '"' + m_name + R"(" driver (C:\nowhere\x.sys))");
    EXPECT_EQ(m_inserts[2], R"(C:\nowhere\x.sys)");

    Attach(m_real, test::PutFile("broken.sys", "not a driver"));
    EXPECT_EQ(FailureOf(m_real, State::Running).first, UINT{IDS_ERR_SERVICE_START});
    EXPECT_EQ(m_real.GetState(), State::Stopped);
    EXPECT_EQ(m_real.steps.back(), End);
    EXPECT_THROW(m_real.Install(), CUfxException);

    m_real.SetState(State::NotInstalled, false);
    EXPECT_THROW(m_real.Remove(), CUfxException);
    EXPECT_THROW(m_real.SetState(State::StartPending, false), CUfxException);
}

TEST_F(UfxServiceManager, CompletesAndShortensPaths)
{
    const CString windows = UfxGetWindowsDir();
    const struct
    {
        CString given;
        Flags flags;
        CString computer, relative, expanded;
    } cases[] = {
        {"x", kDriver, "", R"(system32\drivers\x.sys)", R"(%SystemRoot%\system32\drivers\x.sys)"},
        {"x", {}, "atlas", R"(system32\x.exe)", R"(%SystemRoot%\system32\x.exe)"},
        {ToUpper(windows) + R"(\x.drv)", kDriver, "", "x.drv", R"(%SystemRoot%\x.drv)"},
        {windows + R"(2\x)", kDriver, "", windows + R"(2\x.sys)", windows + R"(2\x.sys)"},
        {windows + R"(\x)", kDriver, "atlas", windows + R"(\x.sys)", windows + R"(\x.sys)"},
    };
    for (const auto& [given, flags, computer, relative, expanded] : cases)
    {
        Attach(m_real, given, flags, {}, computer);
        EXPECT_EQ(m_real.GetBinaryPath(true), relative);
        EXPECT_EQ(m_real.GetBinaryPath(false), expanded);
    }
}

TEST_F(UfxServiceManager, KeepsTheGivenPathAndNameOnRequest)
{
    Attach(m_real, m_file, Flags::Interactive, "Installed");
    m_real.SetState(State::Stopped, false);
    EXPECT_EQ(Configuration().Number("Type"), DWORD{SERVICE_WIN32_OWN_PROCESS | SERVICE_INTERACTIVE_PROCESS});

    Attach(m_real, R"(C:\given.exe)", Flags::KernelDriver | Flags::KeepBinaryPath, "Given");
    EXPECT_EQ(m_real.GetContextText(), R"("Installed" service (C:\given.exe))");
    Attach(m_real, R"(C:\given.exe)", Flags::KeepDisplayName, "Given");
    EXPECT_EQ(m_real.GetContextText(), R"("Given" service ()" + m_file + ")");
}

TEST_F(UfxServiceManager, AnEventSourceWithoutDisplayNameSparesTheLog)
{
    const test::Key log(HKEY_LOCAL_MACHINE, R"(System\CurrentControlSet\Services\EventLog\System)");
    log.Set("Precious", 1);
    (log / m_name).Set("Stale", 1);

    Attach(m_real, m_file, kDriver | Flags::EventSource);
    m_real.SetState(State::Stopped, false);
    EXPECT_THAT((log / m_name).Dump(),
                ElementsAre(testing::Pair("EventMessageFile", m_file), testing::Pair("TypesSupported", "dword:7")));

    m_real.SetState(State::NotInstalled, false);
    EXPECT_FALSE((log / m_name).Exists());
    EXPECT_NO_THROW(UfxRemoveEventSource({.name = m_name, .systemLog = true}));
    EXPECT_THROW(UfxRemoveEventSource({.systemLog = true}), CUfxException);
    EXPECT_EQ(log.Number("Precious"), DWORD{1});
}

TEST_F(UfxServiceManager, WaitsForPendingStates)
{
    Script({SERVICE_STOPPED, SERVICE_START_PENDING, SERVICE_START_PENDING, SERVICE_RUNNING, SERVICE_PAUSE_PENDING,
            SERVICE_PAUSED, SERVICE_CONTINUE_PENDING, SERVICE_RUNNING, SERVICE_STOP_PENDING, SERVICE_STOPPED});

    m_scripted.SetState(State::Paused, false);
    EXPECT_THAT(m_scripted.steps, ElementsAre(Begin, StartBegin, WaitBegin, Waiting, WaitEnd, StartEnd, PauseBegin,
                                              WaitBegin, WaitEnd, PauseEnd, End));

    EXPECT_EQ(m_scripted.SetState(State::Stopped, false), State::Paused);
    EXPECT_THAT(m_system.controls, ElementsAre(UfxServiceControl::Start, UfxServiceControl::Pause,
                                               UfxServiceControl::Continue, UfxServiceControl::Stop));
    EXPECT_EQ(m_system.slept, 5s);
}

TEST_F(UfxServiceManager, RefusesATargetInWhichNoServiceStays)
{
    Script({SERVICE_RUNNING});
    const auto beyondPaused = static_cast<State>(static_cast<UINT>(State::Paused) + 1);
    for (const State target : {State::Unknown, State::FileMissing, State::StopPending, State::StartPending,
                               State::ContinuePending, State::PausePending, beyondPaused})
    {
        EXPECT_THAT([&] { m_scripted.SetState(target, false); }, test::RaisesUfx(IDS_ERR_INTERNAL))
            << static_cast<UINT>(target);
    }
    EXPECT_THAT(m_system.controls, testing::IsEmpty());
}

TEST_F(UfxServiceManager, ReportsWhatStandsInTheWay)
{
    const Failure busy{IDS_ERR_SERVICE_BUSY, "1061"};
    const struct
    {
        std::deque<DWORD> states;
        State target;
        Failure expected;
        std::chrono::seconds slept;
    } cases[] = {
        {{SERVICE_STOPPED, SERVICE_START_PENDING}, State::Running, {IDS_ERR_SERVICE_START, "1061"}, 4s},
        {{SERVICE_RUNNING, SERVICE_STOP_PENDING}, State::Stopped, {IDS_ERR_SERVICE_STOP, "1061"}, 4s},
        {{SERVICE_RUNNING, SERVICE_STOPPED}, State::Paused, {IDS_ERR_SERVICE_PAUSE, "2001"}},
        {{SERVICE_PAUSED}, State::Running, {IDS_ERR_SERVICE_CONTINUE, "2001"}},
        {{}, State::Running, {IDS_ERR_SERVICE_ACCESS, "5"}},
        {{SERVICE_STOP_PENDING}, State::Stopped, {}},
        {{SERVICE_STOP_PENDING}, State::NotInstalled, busy},
        {{SERVICE_START_PENDING}, State::Running, {}},
        {{SERVICE_START_PENDING}, State::Paused, busy},
        {{SERVICE_CONTINUE_PENDING}, State::Running, {}},
        {{SERVICE_PAUSE_PENDING}, State::Paused, {}},
        {{SERVICE_PAUSE_PENDING}, State::Running, busy},
    };
    for (const auto& [states, target, expected, slept] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(states));
        Script(states);
        m_system.slept = {};
        EXPECT_EQ(FailureOf(m_scripted, target), expected);
        EXPECT_EQ(m_system.slept, slept);
    }
}

TEST_F(UfxServiceManager, ChangesNothingWithoutTheRights)
{
    Attach(m_scripted, m_file);
    m_system.privilegedOn.clear();
    EXPECT_EQ(FailureOf(m_scripted, State::Stopped).first, UINT{IDS_ERR_SERVICE_RIGHTS});

    m_scripted.SkipDriverRightTest();
    m_system.deniedRights = SC_MANAGER_CREATE_SERVICE;
    EXPECT_EQ(FailureOf(m_scripted, State::Stopped), Failure(IDS_ERR_SERVICE_MANAGER_ACCESS, "5"));
    EXPECT_EQ(RealState(), State::NotInstalled);

    m_system.deniedRights = SC_MANAGER_CONNECT;
    Script({SERVICE_RUNNING});
    EXPECT_THROW(m_scripted.GetState(), CUfxException);
    m_system.administrator = false;
    EXPECT_EQ(m_scripted.GetState(), State::NotInstalled);
}

TEST_F(UfxServiceManager, TriesAnotherComputerWithTheLocalRight)
{
    Attach(m_scripted, "x", kDriver, {}, dxs::StringBase(UfxGetComputerPath(false)).MakeLower());
    m_scripted.QueryConfig();
    EXPECT_EQ(m_system.managedComputer, "");

    Attach(m_scripted, "x", kDriver, "X", "atlas");
    EXPECT_EQ(m_scripted.GetContextText(), R"("X" driver (\\atlas\admin$\system32\drivers\x.sys))");
    EXPECT_EQ(m_system.managedComputer, kRemote);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_scripted.HasDriverPrivilege());
    m_system.privilegedOn = {kRemote};
    EXPECT_TRUE(m_scripted.HasDriverPrivilege());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nYou have no right to start kernel driver on the remote\n"
                                                      "computer, but you have local right - we will try it\n"
                                                      "nevertheless!\n\n");
}

TEST_F(UfxServiceManager, OnlyPretendsOutsideTheNtFamily)
{
    m_system.isNT = false;
    EXPECT_THROW(Attach(m_scripted, m_file, kDriver, {}, "atlas"), CUfxException);

    Attach(m_scripted, m_file);
    EXPECT_EQ(m_scripted.SetState(State::Running, false), State::NotInstalled);
    EXPECT_EQ(m_scripted.GetState(), State::Running);
    EXPECT_EQ(FailureOf(m_scripted, State::NotInstalled).first, UINT{IDS_ERR_NEEDS_WINDOWS_NT});
    EXPECT_EQ(m_inserts[0], "4.00");
    EXPECT_FALSE(m_system.managedComputer);
}

TEST(UfxStartTypeFlags, NameEveryStartTypeAndStartADisabledServiceOnDemand)
{
    EXPECT_EQ(UfxStartTypeFlags(SERVICE_BOOT_START), UfxServiceFlags::StartBoot);
    EXPECT_EQ(UfxStartTypeFlags(SERVICE_SYSTEM_START), UfxServiceFlags::StartSystem);
    EXPECT_EQ(UfxStartTypeFlags(SERVICE_AUTO_START), UfxServiceFlags::StartAutomatic);
    EXPECT_EQ(UfxStartTypeFlags(SERVICE_DEMAND_START), UfxServiceFlags::StartOnDemand);
    EXPECT_EQ(UfxStartTypeFlags(SERVICE_DISABLED), UfxServiceFlags::StartOnDemand);
}
