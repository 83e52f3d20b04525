#include "keyaccess/SubSystem.h"

#include "base/Application.h"
#include "framework/Bytes.h"
#include "framework/Resources.h"
#include "framework/ScopeExit.h"
#include "keyaccess/Answer.h"
#include "keyaccess/ApiInfo.h"
#include "keyaccess/Box.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/ErrorMaps.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace zks
{
namespace
{

using api::Error;

constexpr std::size_t kUsualSystemAnswerSize = sizeof(api::SystemRecord) + 256;
constexpr std::size_t kMaxResourceTextLength = 511;

[[noreturn]] void ThrowLastError()
{
    SubSystem::ThrowError(ZkbGetLastError());
}

/// Fills `buffer`, which grows once if it has to. False when the first call fails; a failure after that raises.
[[nodiscard]] bool FetchSystemAnswer(api::Handle server, api::SystemQuery query, Bytes& buffer)
{
    const auto fetch = [&](std::size_t size) {
        buffer.assign(size, 0);
        return ZkbQuerySystem2(server, query, buffer.data(), static_cast<std::uint32_t>(size));
    };

    const std::uint32_t needed = fetch(buffer.size());
    if (needed <= buffer.size())
        return needed != 0;

    const std::uint32_t delivered = IsUsableSize(needed) ? fetch(needed) : 0;
    if (delivered == 0 || delivered > needed)
        ThrowLastError();
    return true;
}

dxs::StringBase ServerNameIn(const Bytes& answer)
{
    const char* const name = ReadRecord<api::SystemRecord>(answer).value_or(api::SystemRecord{}).name;
    if (!name)
        return {};

    // The text normally lies in the answer itself, and then cannot run past its end.
    std::size_t maxLength = answer.size() - sizeof(api::SystemRecord);
    const auto offset = reinterpret_cast<std::uintptr_t>(name) - reinterpret_cast<std::uintptr_t>(answer.data());
    if (offset <= answer.size())
        maxLength = std::min(maxLength, answer.size() - offset);
    return {name, ::strnlen(name, maxLength)};
}

/// How a server that is too old to report its address refuses the question.
bool MeansNoAddress(Error error)
{
    return error == Error::None || error == Error::InvalidParameter || error == Error::NotSupported;
}

bool MeansNoNetwork(Error error)
{
    return error == Error::FunctionMissing || error == Error::NotSupported || error == Error::NoNetwork;
}

std::vector<dxs::StringBase> FetchPortNames(api::Handle subsystem)
{
    const std::uint32_t size = ZkbEnumPorts2(subsystem, api::kNoSubCode, nullptr, 0);
    if (!IsUsableSize(size))
        ThrowLastError();

    std::string list(size, '\0');
    const std::uint32_t length = ZkbEnumPorts2(subsystem, api::kNoSubCode, list.data(), size);
    if ((length == 0 || length > size) && ZkbGetLastError() != Error::None)
        ThrowLastError();

    std::vector<dxs::StringBase> names = SplitList(length == 0 ? "" : list.c_str());
    if (!names.empty() && names.back().empty())
        names.pop_back();
    return names;
}

} // namespace

SubSystem::~SubSystem()
{
    Abandon();
}

void SubSystem::Open(const dxs::StringBase& server)
{
    // Closing empties our own texts, one of which the caller may have passed.
    const dxs::StringBase target = server; // NOLINT(performance-unnecessary-copy-initialization)
    // A refused release keeps the previous server, which the API still holds.
    Release();
    ScopeExit closeOnFailure([this] { Abandon(); });
    m_handle = target.empty() ? api::kLocalHandle : AccessServer(target);
    m_open = true;
    QuerySystem();
    closeOnFailure.Dismiss();
}

void SubSystem::OpenServer(ApiInfo& apiInfo, std::uint32_t index)
{
    const auto position = static_cast<int>(std::min<std::uint32_t>(index, std::numeric_limits<int>::max()));
    std::optional<dxs::StringBase> server = apiInfo.GetServerAddress(position);
    if (!server)
        server = apiInfo.GetServerName(position);
    if (!server)
    {
        Abandon();
        ThrowError(AsErrorCode(IDS_ERR_SERVER_NOT_FOUND), std::to_string(index));
    }
    Open(*server);
}

void SubSystem::Release()
{
    if (HoldsServer() && !ZkbRelease2(m_handle))
        ThrowLastError();
    MarkClosed();
}

void SubSystem::QuerySystem()
{
    m_serverName.clear();
    m_serverAddress.clear();
    if (m_handle == api::kLocalHandle)
        return;

    Bytes answer(kUsualSystemAnswerSize);
    if (!FetchSystemAnswer(m_handle, api::SystemQuery::Name, answer))
        ThrowLastError();
    m_serverName = ServerNameIn(answer);

    if (FetchSystemAnswer(m_handle, api::SystemQuery::Address, answer))
        m_serverAddress = TerminatedText(answer);
    else if (!MeansNoAddress(ZkbGetLastError()))
        ThrowLastError();
}

VersionWord SubSystem::GetVersion()
{
    if (!m_cache.version)
    {
        const auto query = m_serverName.empty() ? api::InfoQuery::LocalVersion : api::InfoQuery::ServerVersion;
        m_cache.version = QuerySystemVersionRecord(m_handle, query).driver;
    }
    return RequireVersion(*m_cache.version);
}

SubSystemStatus SubSystem::GetStatus()
{
    if (!m_cache.status)
    {
        std::uint32_t status = 0;
        if (!ZkbQueryStatus2(m_handle, api::kNoSubCode, &status, sizeof(status)))
            throw dxs::Exception(IDS_ERR_NO_DRIVER);
        m_cache.status = SubSystemStatus{status};
    }
    return *m_cache.status;
}

const std::vector<dxs::StringBase>& SubSystem::EnumPorts()
{
    if (!m_cache.portNames)
        m_cache.portNames = FetchPortNames(m_handle);
    return *m_cache.portNames;
}

int SubSystem::GetPortCount()
{
    return static_cast<int>(EnumPorts().size());
}

dxs::StringBase SubSystem::GetPortName(int index)
{
    return index >= 0 && index < GetPortCount() ? EnumPorts()[index] : dxs::StringBase();
}

void SubSystem::ControlSystem(std::uint32_t value)
{
    if (!ZkbControlSystem2(m_handle, api::ControlCode::Settings, nullptr, value))
        ThrowLastError();
    m_cache = {};
}

bool SubSystem::SetDiagnosis(bool on)
{
    api::DiagnosisState state = 0;
    if (!ZkbDiagnose2(m_handle, api::DiagnoseFunction::Switch, &state, sizeof(state), on))
        ThrowLastError();
    return state != 0;
}

void SubSystem::ClearDiagnosis()
{
    if (!ZkbDiagnose2(m_handle, api::DiagnoseFunction::Clear, nullptr, 0, 0))
        ThrowLastError();
}

std::unique_ptr<Box> SubSystem::NewBox()
{
    return std::make_unique<Box>();
}

dxs::StringBase SubSystem::GetApplicationName() const
{
    return dxs::GetApplicationPath().GetName(/*withExtension=*/false);
}

void SubSystem::ThrowError(Error code, const dxs::StringBase& parameter)
{
    throw MapSubSystemError(code, parameter);
}

dxs::StringBase SubSystem::LoadResourceText(std::uint32_t id)
{
    const dxs::StartUp* const startUp = dxs::StartUp::Instance();
    const HINSTANCE program = startUp ? startUp->GetModuleHandle() : nullptr;
    return LoadModuleString(program ? program : AfxGetInstanceHandle(), id).substr(0, kMaxResourceTextLength);
}

void SubSystem::OutputLine(const dxs::StringBase&, bool) {}

api::Handle SubSystem::AccessServer(const dxs::StringBase& server) const
{
    const dxs::StringBase client = GetApplicationName();
    const api::AccessRecord record{.clientName = client.c_str(), .server = server.c_str()};
    if (const api::Handle handle = ZkbAccess2(api::AccessMode::Server, &record); handle != api::kNoHandle)
        return handle;

    const Error error = ZkbGetLastError();
    ThrowError(MeansNoNetwork(error) ? AsErrorCode(IDS_ERR_NO_NETWORK) : error, server);
}

void SubSystem::MarkClosed() noexcept
{
    m_open = false;
    m_serverName.clear();
    m_serverAddress.clear();
    m_cache = {};
}

/// Closes the object whatever the API says.
void SubSystem::Abandon() noexcept
{
    if (HoldsServer())
        ZkbRelease2(m_handle);
    MarkClosed();
    m_handle = api::kNoHandle;
}

} // namespace zks
