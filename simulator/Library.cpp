#include "simulator/Library.h"

#include <algorithm>

namespace sim
{
namespace
{

struct Rejection
{
};

bool IsServiceRunning(const std::string& name)
{
    const UniqueService manager(::OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    const UniqueService service(manager ? ::OpenServiceA(manager.Get(), name.c_str(), SERVICE_QUERY_STATUS) : nullptr);
    SERVICE_STATUS status{};
    return service && ::QueryServiceStatus(service.Get(), &status) && status.dwCurrentState == SERVICE_RUNNING;
}

template <typename Map>
auto FindHandle(Map& handles, api::Handle handle)
{
    const auto found = handles.find(handle);
    if (found == handles.end())
        throw Failure{api::Error::InvalidHandle};
    return found;
}

void ApplyLie(const Fault& lie, Call& call, MutableByteView buffer)
{
    call.result = lie.result.value_or(call.result);
    if (lie.patchOffset < buffer.size())
    {
        const MutableByteView rest = buffer.subspan(lie.patchOffset);
        std::copy_n(lie.patch.begin(), std::min(lie.patch.size(), rest.size()), rest.begin());
    }
}

} // namespace

void FailOn(api::Error error)
{
    if (error != api::Error::None)
        throw Failure{error};
}

void Reject()
{
    throw Rejection{};
}

void Require(bool condition)
{
    if (!condition)
        Reject();
}

std::uint32_t Library::Serve(Call call, MutableByteView buffer,
                             const std::function<std::uint32_t(Call&)>& body) noexcept
{
    try
    {
        Refresh();
        const std::vector<const Fault*> faults = CountFaults(call);
        for (const Fault* fault : faults)
        {
            if (fault->error)
                throw Failure{*fault->error};
        }
        call.result = body(call);
        for (const Fault* lie : faults)
            ApplyLie(*lie, call, buffer);
    }
    catch (const Failure& failure)
    {
        call.error = failure.error;
    }
    catch (const Rejection&)
    {
        call.error = api::Error::InvalidParameter;
        ++m_monitor->rejectedCalls;
    }
    m_lastError = call.error;
    Log(call);
    return call.result;
}

const Computer& Library::GetComputer(api::Handle subsystem) const
{
    if (subsystem == api::kLocalHandle)
        return m_scenario.local;
    const Computer* server = m_scenario.FindServer(FindHandle(m_serverNames, subsystem)->second);
    if (!server)
        throw Failure{api::Error::ServerNotFound};
    return *server;
}

const Computer& Library::GetDriver(api::Handle subsystem) const
{
    const Computer& computer = GetComputer(subsystem);
    if (computer.version.driver.major == 0 || (!computer.service.empty() && !IsServiceRunning(computer.service)))
        throw Failure{api::Error::NoDriver};
    return computer;
}

Recording& Library::GetRecording(api::Handle subsystem)
{
    const Computer& computer = GetDriver(subsystem);
    LiveRecording& recording = m_recordingsByComputer[computer.name];
    if (recording.asInScenario != computer.recording)
        recording = {computer.recording, computer.recording};
    return recording.current;
}

api::Handle Library::OpenServer(const Computer& server)
{
    return m_serverNames.emplace(NewHandle(), server.name).first->first;
}

void Library::ReleaseServer(api::Handle handle)
{
    m_serverNames.erase(FindHandle(m_serverNames, handle));
    --m_monitor->openHandles;
}

api::Handle Library::OpenBox(const OpenedBox& box)
{
    return m_openedBoxes.emplace(NewHandle(), box).first->first;
}

OpenedBox& Library::GetOpenedBox(api::Handle handle)
{
    return FindHandle(m_openedBoxes, handle)->second;
}

void Library::CloseBox(api::Handle handle)
{
    m_openedBoxes.erase(FindHandle(m_openedBoxes, handle));
    --m_monitor->openHandles;
}

void Library::Refresh()
{
    if (std::exchange(m_session, m_monitor->session) != m_monitor->session)
    {
        m_file = {};
        m_serverNames.clear();
        m_openedBoxes.clear();
        m_recordingsByComputer.clear();
    }
    if (auto scenario = m_file.Poll(::GetTickCount64() + m_monitor->clockAhead))
        m_scenario = std::move(*scenario);
}

/// Counts the call towards every fault that watches for it, and returns those that strike now.
std::vector<const Fault*> Library::CountFaults(const Call& call)
{
    std::vector<const Fault*> striking;
    for (Fault& fault : m_scenario.faults)
    {
        if (fault.function != call.function || fault.subCode.value_or(call.subCode) != call.subCode ||
            fault.handle.value_or(call.handle) != call.handle)
            continue;
        const std::uint32_t number = ++fault.callsSeen;
        if (number >= fault.firstCall && number <= fault.lastCall.value_or(number))
            striking.push_back(&fault);
    }
    return striking;
}

void Library::Log(const Call& call)
{
    ++m_monitor->callCounts[static_cast<std::size_t>(call.function)];
    if (m_monitor->loggedCalls < Activity::kMaxCalls)
        m_monitor->calls[m_monitor->loggedCalls++] = call;
}

api::Handle Library::NewHandle()
{
    ++m_monitor->openHandles;
    return ++m_lastHandle;
}

} // namespace sim
