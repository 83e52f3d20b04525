#pragma once

#include "simulator/Monitor.h"
#include "simulator/Scenario.h"
#include "simulator/ScenarioFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace sim
{

/// Ends a call with the result 0.
struct Failure
{
    api::Error error;
};

/// Ends the call unless `error` is none.
void FailOn(api::Error error);

/// Ends a call that breaks the interface.
[[noreturn]] void Reject();

/// Rejects the call unless `condition` holds.
void Require(bool condition);

/// What a handle of ZkbOpen2 stands for. It names the box instead of pointing to it, because that may be pulled out.
struct OpenedBox
{
    api::Handle subsystem = api::kNoHandle;
    api::OpenRecord record;
    std::uint32_t encryptions = 0;
};

/// The state behind the exports: the scenario, the handles, the recordings and the last error. For one thread.
/// Every look-up raises Failure when it finds nothing.
class Library
{
public:
    /// Runs one export: brings the scenario up to date, runs `body` or the scenario's faults, which may overwrite
    /// `buffer`, logs the call and sets the last error.
    std::uint32_t Serve(Call call, MutableByteView buffer, const std::function<std::uint32_t(Call&)>& body) noexcept;

    api::Error LastError() const { return m_lastError; }
    const Scenario& GetScenario() const { return m_scenario; }

    /// The computer, whether its driver answers or not.
    const Computer& GetComputer(api::Handle subsystem) const;

    /// The computer, when its driver answers.
    const Computer& GetDriver(api::Handle subsystem) const;

    Recording& GetRecording(api::Handle subsystem);

    api::Handle OpenServer(const Computer& server);
    void ReleaseServer(api::Handle handle);

    api::Handle OpenBox(const OpenedBox& box);
    OpenedBox& GetOpenedBox(api::Handle handle);
    void CloseBox(api::Handle handle);

private:
    struct LiveRecording
    {
        Recording asInScenario;
        Recording current;
    };

    void Refresh();
    std::vector<const Fault*> CountFaults(const Call& call);
    void Log(const Call& call);
    api::Handle NewHandle();

    Monitor m_monitor;
    std::uint32_t m_session = 0;
    ScenarioFile m_file;
    Scenario m_scenario = ScenarioFile::WithoutDriver();
    api::Error m_lastError = api::Error::None;
    api::Handle m_lastHandle = api::kLocalHandle;
    std::map<api::Handle, std::string> m_serverNames;
    std::map<api::Handle, OpenedBox> m_openedBoxes;
    std::map<std::string, LiveRecording> m_recordingsByComputer;
};

} // namespace sim
