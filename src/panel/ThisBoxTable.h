#pragma once

#include "panel/DlgShowScan.h"
#include "panel/ScanUser.h"
#include "panel/ThisApiInfo.h"
#include "panel/ThisBox.h"
#include "panel/ThisSettings.h"
#include "panel/ThisSubSystem.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

enum class ScanRange
{
    Local,
    Network, ///< The key servers as well.
};

enum class ScanDisplay
{
    Progress,
    Silent, ///< Errors are still shown.
};

/// What the last scan found: the subsystems (the local one first), their ports, and the boxes in the order in which
/// the scan met them. The table owns them all.
///
/// Whoever keeps a pointer into the table also keeps its Generation, and must not use the pointer once that is no
/// longer current. Every getter of boxes scans the local ports first if the table has been emptied.
///
/// The user's answers dispatch messages. To their handlers the table has no boxes, and they cannot empty it.
class ThisBoxTable
{
public:
    /// Never 0, which therefore stands for "nothing seen yet".
    using Generation = std::uint64_t;

    /// The dialog, the library's knowledge and the settings, which hold the mark of a running local scan, must outlive
    /// the table. `user` decides on what cannot be read and hears of a server that fails.
    ThisBoxTable(CDlgShowScan& scanDialog, ThisApiInfo& apiInfo, ThisSettings& settings, ScanUser user)
        : m_scanDialog(scanDialog), m_apiInfo(apiInfo), m_settings(settings), m_user(std::move(user))
    {
    }

    /// Scans, unless that has been done since the table was last emptied. The user decides whether a port or box that
    /// cannot be read is tried again or left out. Any other error passes on, and the next call scans anew.
    void Refresh(ScanRange range, ScanDisplay display);

    /// Opens the subsystems unless they are known. If a server fails, reports that and answers none.
    std::span<const std::unique_ptr<CThisSubSystem>> GetSubSystems(ScanRange range, ScanDisplay display);

    /// The ports of one of the subsystems, which are listed at the first call.
    std::deque<CThisPort>& GetPorts(CThisSubSystem& subSystem) { return subSystem.GetPorts(m_apiInfo, m_user); }

    /// Empties the table and releases its servers, so that the next reader scans again.
    void FreeBoxes();

    /// The same, and starts the generations anew: for when nobody remembers one.
    void Reset();

    /// Whoever answers the scans' questions.
    const ScanUser& GetUser() const { return m_user; }

    Generation GetBoxGeneration() const { return m_boxGeneration; }

    bool IsScanning() const { return m_scanning; }

    /// Placeholders included.
    std::span<const std::unique_ptr<CThisBox>> GetBoxList();

    /// Null when there is none.
    CThisBox* FirstBox();
    CThisBox* FirstBoxWithFlags(BoxSelection mask);

private:
    void Clear();
    void FreeSubSystems();
    void OpenServers();
    void ScanSubSystem(CThisSubSystem& subSystem);
    void ScanPort(CThisPort& port);

    CDlgShowScan& m_scanDialog;
    ThisApiInfo& m_apiInfo;
    ThisSettings& m_settings;
    ScanUser m_user;
    std::vector<std::unique_ptr<CThisSubSystem>> m_subSystems;
    CThisBox::List m_boxes;
    Generation m_boxGeneration = 1;
    bool m_subSystemsBuilt = false;
    bool m_boxesBuilt = false;
    bool m_scanning = false;
};
