#pragma once

#include "framework/Win32.h"
#include "keyaccess/ExtendedSubSystem.h"

#include <commctrl.h>

#include <deque>
#include <optional>
#include <vector>

class CThisSubSystem;
class ScanUser;
class ThisApiInfo;

/// A port that the scan has found.
class CThisPort : public zks::ExtendedPort
{
public:
    CThisPort(CThisSubSystem& owner, const dxs::StringBase& name);

    CThisSubSystem& GetOwner() const { return m_owner; }

    HTREEITEM GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(HTREEITEM item) { m_treeItem = item; }

private:
    CThisSubSystem& m_owner;
    HTREEITEM m_treeItem = nullptr;
};

/// This computer's driver or, after OpenServer, a key server. Owns its ports.
class CThisSubSystem : public zks::ExtendedSubSystem
{
public:
    bool IsLocal() const { return GetServerName().empty(); }

    /// The server's name, or "(Local)".
    dxs::StringBase GetDisplayName() const;

    /// The ports, which are asked for at the first call. The local subsystem has none while `apiInfo` finds no driver.
    /// When the subsystem cannot list them, `user` is told once and it has none.
    std::deque<CThisPort>& GetPorts(ThisApiInfo& apiInfo, const ScanUser& user);
    /// The first of GetPorts, or null.
    CThisPort* GetFirstPort(ThisApiInfo& apiInfo, const ScanUser& user);

    HTREEITEM GetTreeItem() const { return m_treeItem; }
    void SetTreeItem(HTREEITEM item) { m_treeItem = item; }

    /// The lines of WriteDiagnosisReport. A full report begins with a title and the ports.
    std::vector<CString> ReadDiagnosisLines(bool full);

protected:
    void OutputLine(const dxs::StringBase& line, bool) override { m_diagnosisLines.push_back(line); }

private:
    HTREEITEM m_treeItem = nullptr;
    std::vector<CString> m_diagnosisLines;
    std::optional<std::deque<CThisPort>> m_thisPorts;
};
