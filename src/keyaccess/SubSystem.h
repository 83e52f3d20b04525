#pragma once

#include "base/StringBase.h"
#include "framework/Flags.h"
#include "keyaccess/Version.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zks
{

class ApiInfo;
class Box;

enum class SubSystemStatus : std::uint32_t
{
    KernelDriver = api::kStatusKernelDriver, ///< The boxes are reached through the kernel driver.
};
DECLARE_FLAGS(SubSystemStatus);

/// One place where boxes can be plugged in: this computer's driver or a network server. Owns a server's API handle.
///
/// Version, status and port names are read once and kept until Open, Release or ControlSystem. A failure of the API
/// raises zks::Exception unless said otherwise.
class SubSystem
{
public:
    /// Is open on the local driver, without having called the API.
    SubSystem() = default;
    SubSystem(const SubSystem&) = delete;
    SubSystem& operator=(const SubSystem&) = delete;
    virtual ~SubSystem();

    /// Opens a server by name or address, or the local driver for an empty text. A failure leaves the object closed,
    /// except that a refused release of the previous server keeps that one open.
    void Open(const dxs::StringBase& server);
    /// Opens one of the servers that `apiInfo` lists: by its address where that is known, else by its name.
    void OpenServer(ApiInfo& apiInfo, std::uint32_t index);
    /// Closes the object. It stays open when the API refuses.
    void Release();

    bool IsOpen() const { return m_open; }
    api::Handle GetHandle() const { return m_handle; }

    /// Reads a server's name and address again. Asks nothing of the local driver.
    void QuerySystem();
    /// Empty for the local driver.
    const dxs::StringBase& GetServerName() const { return m_serverName; }
    /// Empty for the local driver and for a server that cannot tell.
    const dxs::StringBase& GetServerAddress() const { return m_serverAddress; }

    /// These two raise a plain dxs::Exception when the driver does not answer.
    VersionWord GetVersion();
    SubSystemStatus GetStatus();

    /// The port names in the API's order.
    const std::vector<dxs::StringBase>& EnumPorts();
    int GetPortCount();
    /// Empty for an index outside the list.
    dxs::StringBase GetPortName(int index);

    /// With api::kControlReloadSettings, makes the driver take up its changed settings.
    void ControlSystem(std::uint32_t value);

    /// Switches the driver's recording of diagnosis events and answers the state that the driver reports.
    bool SetDiagnosis(bool on);
    void ClearDiagnosis();

    /// Hands the recorded events to OutputLine, one line each; a full report begins with a title and the ports.
    /// An event below `firstHexEvent` has the text `textBase` + its number, the others are dumped in hexadecimal; the
    /// driver's values are IDS_DIAGNOSIS_EVENT_BASE and kFirstHexEvent. A failed read only ends the report. After
    /// kMostDiagnosisRecords records, a line says that the driver holds more, and the report ends.
    void WriteDiagnosisReport(std::uint32_t textBase, std::uint32_t firstHexEvent, bool full);
    static constexpr std::uint32_t kFirstHexEvent = 30;
    /// What a user can wait for, read and saved in about a second, and far more than a page can show. A driver that
    /// never runs out of records would otherwise keep the page from showing anything for minutes.
    static constexpr std::uint32_t kMostDiagnosisRecords = 100'000;

    /// A box that is not attached yet.
    virtual std::unique_ptr<Box> NewBox();
    /// The name under which a server knows this program.
    virtual dxs::StringBase GetApplicationName() const;

    /// Raises the zks::Exception for an API code, or for a message id given in its place.
    [[noreturn]] static void ThrowError(api::Error code, const dxs::StringBase& parameter = {});
    /// A text of the program's own string table, never of the language module; empty when there is none.
    static dxs::StringBase LoadResourceText(std::uint32_t id);

protected:
    /// Receives each line of the diagnosis report with the report's `full` flag. Does nothing here.
    virtual void OutputLine(const dxs::StringBase& line, bool full);

private:
    struct Cache
    {
        std::optional<api::VersionRecord> version;
        std::optional<SubSystemStatus> status;
        std::optional<std::vector<dxs::StringBase>> portNames;
    };

    bool HoldsServer() const { return m_open && m_handle != api::kLocalHandle; }
    api::Handle AccessServer(const dxs::StringBase& server) const;
    void MarkClosed() noexcept;
    void Abandon() noexcept;

    bool m_open = true;
    api::Handle m_handle = api::kLocalHandle;
    dxs::StringBase m_serverName;
    dxs::StringBase m_serverAddress;
    Cache m_cache;
};

} // namespace zks
