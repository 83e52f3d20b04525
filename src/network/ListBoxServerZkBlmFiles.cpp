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

ListEntry CListBoxServerZkBlmFiles::GetEntry() const
{
    return {ScanPathField(IDC_BLM_PATH)};
}

void CListBoxServerZkBlmFiles::ShowEntry(const ListEntry& entry) const
{
    GetParent().SetDlgItemText(IDC_BLM_PATH, entry.line1);
}

bool CListBoxServerZkBlmFiles::IsUnique(const ListEntry& entry, EntryIndex replaced) const
{
    return !HasOtherEntry(replaced, [&](const ListEntry& other) { return other == entry; });
}

void CListBoxServerZkBlmFiles::Browse()
{
    if (const auto path = BrowseForBlmFile(kBrowseFlags))
    {
        GetParent().SetDlgItemText(IDC_BLM_PATH, *path);
        SetModified();
    }
}

void CListBoxServerZkBlmFiles::Store(ThisSettings& settings) const
{
    SaveBlmFiles(settings, GetRows(*this));
}
