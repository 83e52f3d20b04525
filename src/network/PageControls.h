#pragma once

// What the network pages and their lists do with controls.

#include "framework/Controls.h"
#include "network/Row.h"
#include "ui/ListBoxExt.h"

#include <initializer_list>
#include <optional>

/// Shows a text of the string table in a message box.
void ShowNotice(UINT textId, UINT type = MB_OK);
void ShowNotices(const std::vector<UINT>& textIds);

/// Selects an edit field's text and, once the present message has been handled, gives it the focus. So that works also
/// for a page that refuses to be applied and has yet to be shown.
void SelectField(WindowRef page, UINT fieldId);

void EnableControls(WindowRef page, std::initializer_list<UINT> ids, bool enable);

/// Enables just these of a list's buttons, and none while the list is disabled. One that loses the focus hands it to
/// the list.
void EnableListButtons(const CListBox& list, const ListCommandIds& ids, ListButtons buttons);

Rows GetRows(const CListBox& list);

/// Replaces the items and selects the first.
void SetRows(CListBox& list, const Rows& rows);

/// These let the user choose a file, and return none when they cancel.
std::optional<CString> BrowseForZkNetFile(DWORD flags = 0);
std::optional<CString> BrowseForBlmFile(DWORD flags);
