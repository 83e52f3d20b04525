/*
 * Serves the framework tests as a dialog whose start and action button run functions set by the
 * test.
 */
#pragma once

#include "SampleIds.h"
#include "framework/Dialog.h"

#include <functional>
#include <vector>

/// A dialog with one control of each kind, whose behaviour a test plugs in.
class SampleDialog : public CDialog
{
public:
    explicit SampleDialog(HWND parent = nullptr) : CDialog(IDD_SAMPLE, parent) {}

    std::function<void()> onInit = [] {};
    std::function<void()> onAction = [] {};
    std::vector<UINT> menuCommands;

protected:
    bool OnInitDialog() override
    {
        onInit();
        return true;
    }

    bool OnCommand(const Command& command) override
    {
        // Menu commands carry a zero lParam, control notifications the control's handle. Recording
        // comes before dispatching, so commands the base class handles are listed too.
        if (GetCurrentMessage().lParam == 0)
            menuCommands.push_back(command.id);
        if (!command.Is(IDC_ACTION))
            return CDialog::OnCommand(command);
        onAction();
        return true;
    }

    void OnUpdateCommand(CCmdUI& item) override { item.Enable(item.GetId() != ID_ERASE); }
};
