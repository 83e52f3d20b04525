#include "panel/PropSheet.h"

#include "panel/DlgServerProps.h"
#include "panel/ThisApp.h"
#include "resources/PanelIds.h"

#include <algorithm>
#include <utility>

CPropSheet::CPropSheet(HWND parent)
    : CPropertySheet(LoadResourceText(IDS_APPLET_TITLE), parent), m_tree(ThisApp().GetBoxTable())
{
}

CPropSheet::~CPropSheet()
{
    RemovePages();
}

bool CPropSheet::AddPages(std::span<const PageType> pageTypes, PageBits mask)
{
    for (const PageType& type : pageTypes)
    {
        if (mask == PageBits::All || HasAny(mask, type.bit))
            AddPage(*m_ownedPages.emplace_back(Page{type.bit, type.create(*this)}).page);
    }
    return !m_ownedPages.empty();
}

void CPropSheet::RemovePages()
{
    for (const Page& entry : m_ownedPages)
        RemovePage(*entry.page);
    m_ownedPages.clear();
}

bool CPropSheet::SelectStartPage(PageBits bit)
{
    const auto found = std::ranges::find(m_ownedPages, bit, &Page::bit);
    return found != m_ownedPages.end() && SetActivePage(static_cast<int>(found - m_ownedPages.begin()));
}

void CPropSheet::AttachBoxTree(CPropPage& page, CThisBoxTree::Events events)
{
    if (!m_tree.GetSafeHwnd())
        m_tree.SubclassDlgItem(IDC_BOX_TREE, page);
    m_tree.SetEvents({});
    m_tree.Fill(ScanRange::Local);

    // Both pages have their tree at the same spot, so it need not be moved.
    if (m_tree.GetParent() != page)
    {
        if (const WindowRef standIn = page.GetDlgItem(IDC_BOX_TREE))
            ::DestroyWindow(standIn);
        ::SetParent(m_tree, page);
        m_tree.PlaceAfter(page.GetDlgItem(IDC_BOX_TREE_LABEL));
        m_tree.Invalidate();
    }
    m_tree.SelectDesktop();
    // The commands of the tree's menus are the sheet's.
    events.menuAsked = [this, &page](CMenu& popup, POINT point) {
        page.GetHelp().AddWhatsThis(popup, m_tree);
        popup.TrackPopupMenu(point, *this);
    };
    m_tree.SetEvents(std::move(events));
}

void CPropSheet::MarkSelectedBoxes(BoxSelection set, BoxSelection clear)
{
    for (CThisBox* box : m_tree.GetSelectedBoxes())
        box->ChangeSelection(set, clear);
}

bool CPropSheet::OnInitDialog()
{
    const bool advanced = ThisApp().IsAdvancedView();
    EnableStackedTabs(advanced);
    SendMessage(WM_SETICON, ICON_BIG, AfxLoadIcon(IDI_APPLET));
    CPropertySheet::OnInitDialog();

    if (auto menu = CMenu::GetSystemMenu(*this))
    {
        menu->InsertItem(0, ID_ADVANCED_MODE, LoadResourceText(IDS_ADVANCED_MODE));
        menu->CheckItem(ID_ADVANCED_MODE, advanced);
        menu->InsertSeparator(1);
    }
    EnableControl(IDHELP, true);
    GetActivePage()->SetFocus();
    return false;
}

void CPropSheet::OnActivateApp(bool active)
{
    CPropertySheet::OnActivateApp(active);
    // While the sheet is disabled, the activation belongs to the dialog in front of it.
    if (active && IsWindowEnabled())
        ::SetActiveWindow(*this);
}

void CPropSheet::OnSysCommand(UINT id)
{
    if (id != ID_ADVANCED_MODE)
    {
        CPropertySheet::OnSysCommand(id);
        return;
    }

    ThisApp().ToggleView();
    if (auto menu = CMenu::GetSystemMenu(*this))
        menu->CheckItem(ID_ADVANCED_MODE, ThisApp().IsAdvancedView());
    EndDialog(0);
}

bool CPropSheet::OnCommand(const Command& command)
{
    if (command.Is(ID_READ_BOXES))
        OnReadBoxes();
    else if (command.Is(ID_FIND_SERVERS))
        OnFindServers();
    else if (command.Is(ID_SERVER_PROPERTIES))
        OnProperties();
    else if (command.Is(ID_CONTEXT_HELP))
        OnContextHelp();
    else
        return CPropertySheet::OnCommand(command);
    return true;
}

void CPropSheet::OnUpdateCommand(CCmdUI& item)
{
    if (item.GetId() == ID_SERVER_PROPERTIES)
        OnUpdateProperties(item);
}

void CPropSheet::OnUpdateProperties(CCmdUI& item)
{
    item.Enable(m_tree.GetClickedServer() != nullptr);
}

void CPropSheet::OnProperties()
{
    if (CThisSubSystem* server = m_tree.GetClickedServer())
        CDlgServerProps(*server).DoModal();
}

void CPropSheet::OnContextHelp()
{
    if (auto* page = dynamic_cast<CPropPage*>(GetActivePage()))
        page->GetHelp().OnContextHelp();
}
