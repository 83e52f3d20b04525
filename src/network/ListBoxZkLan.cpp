#include "network/ListBoxZkLan.h"

#include "keyaccess/Setting.h"
#include "network/DlgZkLanSearch.h"
#include "network/PageControls.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"

#include <utility>

namespace
{

constexpr ListCommandIds kButtons{.moveUp = IDC_SEARCH_UP,
                                  .moveDown = IDC_SEARCH_DOWN,
                                  .add = IDC_SEARCH_ADD,
                                  .remove = IDC_SEARCH_DELETE,
                                  .modify = IDC_SEARCH_MODIFY,
                                  .browse = IDC_SEARCH_BROWSE};

} // namespace

CListBoxZkLan::CListBoxZkLan(ThisSettings& settings, Writer write) : m_settings(settings), m_write(std::move(write))
{
    CListBoxExt::SetCommandIds(kButtons);
}

void CListBoxZkLan::ShowScope(SettingsScope scope)
{
    CaptureList();
    m_scope = scope;
    Load();
}

bool CListBoxZkLan::Load()
{
    // A list that was cut short is read again, unless the user has edited it since.
    const auto list = m_lists.find(m_scope);
    if (list == m_lists.end() || (list->second.stored.error && !list->second.IsCutShortAndEdited()))
        m_lists.insert_or_assign(m_scope, ScopeList{LoadSearchList(m_settings, m_scope)});

    EnableControls(GetParent(), {IDC_SEARCH_LIST, IDC_SEARCH_NAME},
                   m_settings.Select(zks::setting::kServerList, m_scope)->IsWritable());
    SetRows(*this, m_lists[m_scope].rows);
    UpdateSelection();
    return true;
}

bool CListBoxZkLan::ReportListCutShort(const std::function<void(SettingsScope)>& show)
{
    CaptureList();
    for (const auto& [scope, list] : m_lists)
    {
        if (!list.IsCutShortAndEdited())
            continue;

        const dxs::Exception error = *list.stored.error;
        if (scope != m_scope)
            show(scope);
        ThisApp().ReportException(error);
        SetFocus();
        return true;
    }
    return false;
}

bool CListBoxZkLan::Save()
{
    CaptureList();
    for (const auto& [scope, list] : m_lists)
    {
        if (!list.stored.error)
            m_write(m_settings, scope, list.rows);
    }
    SetModified(false);
    return true;
}

bool CListBoxZkLan::OnBrowse()
{
    CDlgZkLanSearch search;
    if (search.DoModal() != IDOK)
        return false;

    if (!search.GetResult().empty())
    {
        SetCurSel(AddString(search.GetResult()));
        UpdateSelection();
        SetModified(true);
    }
    return true;
}

void CListBoxZkLan::OnPositionChanged(ListButtons buttons)
{
    EnableListButtons(*this, kButtons, buttons);
}

dxs::StringBase CListBoxZkLan::EditText()
{
    return GetParent().GetDlgItemText(IDC_SEARCH_NAME);
}

void CListBoxZkLan::OnSelText(const dxs::StringBase& text)
{
    GetParent().SetDlgItemText(IDC_SEARCH_NAME, text);
}

void CListBoxZkLan::CaptureList()
{
    m_lists[m_scope].rows = GetRows(*this);
}
