#include "network/ListBoxServerZkBlmFiles.h"

#include "network/ZkLanSettings.h"
#include "resources/NetworkIds.h"

CListBoxServerZkBlmFiles::CListBoxServerZkBlmFiles()
    : CListBoxServer({.add = IDC_BLM_ADD, .remove = IDC_BLM_DELETE, .modify = IDC_BLM_MODIFY, .browse = IDC_BLM_BROWSE})
{
}

void CListBoxServerZkBlmFiles::Load(ThisSettings& settings)
{
    Fill(LoadBlmFiles(settings));
}

CString CListBoxServerZkBlmFiles::GetEntry() const
{
    return ScanPathField(IDC_BLM_PATH);
}

void CListBoxServerZkBlmFiles::ShowEntry(const CString* path) const
{
    GetParent().SetDlgItemText(IDC_BLM_PATH, path ? *path : CString());
}

bool CListBoxServerZkBlmFiles::IsUnique(const CString& path, EntryIndex replaced) const
{
    return !HasOtherEntry(replaced, [&](const CString& other) { return other == path; });
}

void CListBoxServerZkBlmFiles::Browse()
{
    if (const auto path = BrowseForBlmFile(kBrowseFlags))
    {
        GetParent().SetDlgItemText(IDC_BLM_PATH, *path);
        SetEdited();
    }
}

void CListBoxServerZkBlmFiles::Store(ThisSettings& settings)
{
    SaveBlmFiles(settings, GetEntries());
}
