#include "network/PageControls.h"

#include "framework/FileDialog.h"
#include "framework/WinApp.h"
#include "panel/ThisApp.h"
#include "ui/UfxWindow.h"

#include <utility>

namespace
{

std::optional<CString> BrowseForFile(CFileDialog::Options options)
{
    CFileDialog dialog(std::move(options));
    return dialog.DoModal() == IDOK ? std::optional(dialog.GetPathName()) : std::nullopt;
}

} // namespace

void ShowNotice(UINT textId, UINT type)
{
    AfxMessageBox(LoadResourceText(textId), type);
}

void ShowNotices(const std::vector<UINT>& textIds)
{
    for (const UINT textId : textIds)
        ShowNotice(textId);
}

void SelectField(WindowRef page, UINT fieldId)
{
    const WindowRef field = page.GetDlgItem(fieldId);
    if (!field.IsWindowEnabled())
        return;

    field.SendMessage(EM_SETSEL, 0, -1);
    field.SendMessage(EM_SCROLLCARET);
    page.PostMessage(WM_NEXTDLGCTL, field.GetSafeHwnd(), TRUE);
}

void EnableControls(WindowRef page, std::initializer_list<UINT> ids, bool enable)
{
    for (const UINT id : ids)
        page.EnableControl(id, enable);
}

void EnableListButtons(const CListBox& list, const ListCommandIds& ids, ListButtons buttons)
{
    const std::pair<UINT, ListButtons> roles[] = {
        {ids.moveUp, ListButtons::MoveUp}, {ids.moveDown, ListButtons::MoveDown}, {ids.add, ListButtons::Add},
        {ids.remove, ListButtons::Delete}, {ids.modify, ListButtons::Modify},     {ids.browse, ListButtons::Browse},
    };
    for (const auto& [id, role] : roles)
    {
        if (id != 0)
            EnableDlgItem(list.GetParent(), id, list.IsWindowEnabled() && HasAny(buttons, role),
                          static_cast<int>(list.GetDlgCtrlID()));
    }
}

Rows GetRows(const CListBox& list)
{
    Rows rows;
    for (int index = 0; index < list.GetCount(); ++index)
        rows.push_back(list.GetText(index));
    return rows;
}

void SetRows(CListBox& list, const Rows& rows)
{
    list.ResetContent();
    for (const CString& row : rows)
        list.AddString(row);
    list.SetCurSel(rows.empty() ? kNoItem : 0);
}

std::optional<CString> BrowseForZkNetFile(DWORD flags)
{
    return BrowseForFile({.defaultExtension = "DAT",
                          .fileName = "zknet.dat",
                          .flags = flags,
                          .filter = "ZkNet File (*.dat)|*.dat|All Files (*.*)|*.*||"});
}

std::optional<CString> BrowseForBlmFile(DWORD flags)
{
    return BrowseForFile({.defaultExtension = "dxb",
                          .fileName = "blm.dxb",
                          .flags = flags,
                          .filter = "BLM File (*.dxb)|*.dxb|All Files (*.*)|*.*||"});
}
