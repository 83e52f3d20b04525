#include "panel/DlgList.h"

#include "panel/BoxWnd.h"
#include "panel/PropSheet.h"
#include "panel/ThisApp.h"
#include "resources/PanelIds.h"
#include "ui/UfxWindow.h"

namespace
{

CString StatusLine(CThisBox& box)
{
    CThisPort& port = box.GetThisPort();
    const CString address = FormatPortAddress(port.LoadHardwareInfo());
    if (box.IsPlaceholder())
        return dxs::StringOld::FromId(IDS_STATUS_EMPTY_PORT, port.GetName(), address);
    return dxs::StringOld::FromId(IDS_STATUS_BOX, port.GetName(), address, box.GetIndex() + 1, port.GetBoxCount(),
                                  box.GetTypeName());
}

CThisBox* LastFrom(CThisBox* box)
{
    while (CThisBox* next = box->Next())
        box = next;
    return box;
}

} // namespace

CString FormatPortAddress(const zks::PortHardware& hardware)
{
    constexpr std::size_t kLongestAddress = 21;

    CString address = hardware.addressText;
    if (address.empty())
        return {};
    if (address.size() > kLongestAddress)
        address.replace(kLongestAddress - 1, CString::npos, "*");
    return Printf("%s%s%s ", hardware.busText, hardware.busText.empty() ? "" : ":", address);
}

CDlgList::CDlgList(CPropSheet& sheet) : CPropPage(IDD_CONTENTS, sheet) {}

void CDlgList::ShowBox(CThisBox* box)
{
    // Leaving the selection alone is what lets the cursor keys move up from a box to its port and computer.
    if (box && box == View().GetBox())
        return;

    if (box)
    {
        CThisBoxTree& tree = GetSheet().GetBoxTree();
        if (tree.GetSelectedItem() != box->GetTreeItem())
            tree.SelectShownNode(box->GetTreeItem());
        SetDlgItemText(IDC_BOX_STATUS, StatusLine(*box));
        m_shownIndex = box->GetIndex();
        m_shownPortNumber = box->GetThisPort().GetNumber();
    }
    UpdateNavigation(box);
    View().SetBox(box);
}

void CDlgList::Scan(ScanRange range)
{
    View().SetBox(nullptr);
    ThisApp().GetBoxTable().FreeBoxes();
    GetSheet().GetBoxTree().Fill(range);
    OnRefreshShown();
}

bool CDlgList::OnInitDialog()
{
    CPropPage::OnInitDialog();
    SetFirstFocus(IDC_NEXT_BOX);
    return false;
}

bool CDlgList::OnSetActive()
{
    if (!CPropPage::OnSetActive())
        return false;

    GetSheet().AttachBoxTree(*this, {
                                        .boxChosen = [this](CThisBox* box) { ShowBox(box); },
                                        .scanAsked = [this](ScanRange range) { Scan(range); },
                                    });
    View().SetBox(nullptr);
    // The box is shown once the activation has ended and the buttons can pass the focus on.
    PostMessage(WM_COMMAND, IDOK);
    return true;
}

bool CDlgList::OnCommand(const Command& command)
{
    if (command.Is(IDOK))
        OnRefreshShown();
    else if (command.Is(IDC_SCAN_PORTS))
        OnScanButton();
    else if (command.code == BN_CLICKED && command.id >= IDC_FIRST_BOX && command.id <= IDC_LAST_BOX)
        Navigate(command.id);
    else
        return CPropPage::OnCommand(command);
    return true;
}

BoxWnd& CDlgList::View() const
{
    auto* view = dynamic_cast<BoxWnd*>(FromHandle(GetDlgItem(IDC_BOX_VIEW)));
    if (!view)
        throw CResourceException();
    return *view;
}

void CDlgList::OnRefreshShown()
{
    GetSheet().GetBoxTree().Fill(ScanRange::Local);
    ShowBox(FindRememberedBox());
}

void CDlgList::OnScanButton()
{
    Scan(ScanRangeOfKeyboard());
}

void CDlgList::Navigate(UINT buttonId)
{
    CThisBox* const shown = View().GetBox();
    if (!shown)
        return;

    CThisBox* const box = buttonId == IDC_FIRST_BOX      ? ThisApp().GetBoxTable().FirstBox()
                          : buttonId == IDC_PREVIOUS_BOX ? shown->Prev()
                          : buttonId == IDC_NEXT_BOX     ? shown->Next()
                                                         : LastFrom(shown);
    if (box)
        ShowBox(box);
}

void CDlgList::UpdateNavigation(const CThisBox* box) const
{
    const bool hasPrevious = box && box->Prev();
    const bool hasNext = box && box->Next();

    // A button can only take over the focus once it is enabled.
    if (hasNext)
        EnableControl(IDC_NEXT_BOX, true);
    EnableDlgItem(*this, IDC_PREVIOUS_BOX, hasPrevious, IDC_NEXT_BOX);
    EnableDlgItem(*this, IDC_NEXT_BOX, hasNext, IDC_PREVIOUS_BOX);
    EnableDlgItem(*this, IDC_FIRST_BOX, hasPrevious, IDC_NEXT_BOX);
    EnableDlgItem(*this, IDC_LAST_BOX, hasNext, IDC_PREVIOUS_BOX);
}

// The same box if it is still there; else the last one of its port; else the first one of a later port; else the last.
CThisBox* CDlgList::FindRememberedBox() const
{
    CThisBox* lastOfPort = nullptr;
    for (CThisBox* box = ThisApp().GetBoxTable().FirstBox(); box; box = box->Next())
    {
        const std::int32_t portNumber = box->GetThisPort().GetNumber();
        if (portNumber == m_shownPortNumber)
        {
            if (box->GetIndex() == m_shownIndex)
                return box;
            lastOfPort = box;
        }
        if (portNumber > m_shownPortNumber || !box->Next())
            return lastOfPort ? lastOfPort : box;
    }
    return nullptr;
}
