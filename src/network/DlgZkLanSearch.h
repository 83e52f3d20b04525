#pragma once

#include "framework/Controls.h"
#include "framework/Dialog.h"

/// Lets the user choose one of the ZkLAN servers that the API library finds. It opens with those of the last search.
class CDlgZkLanSearch : public CDialog
{
public:
    explicit CDlgZkLanSearch(HWND parent = nullptr);

    /// After IDOK: the chosen server's name, or empty if a new search had taken the selection away.
    const CString& GetResult() const { return m_result; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(const Command& command) override;

private:
    void OnScan();
    void OnSelect();
    void ListServers();

    CListBox m_servers;
    CString m_result;
};
