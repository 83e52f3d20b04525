#pragma once

#include "network/ListBoxServer.h"

/// The paths of the ZkLAN server's licence-management files, each once.
class CListBoxServerZkBlmFiles : public CListBoxServer<CString>
{
public:
    CListBoxServerZkBlmFiles();

    void Load(ThisSettings& settings) override;

protected:
    CString GetEntry() const override;
    void ShowEntry(const CString* path) const override;
    ListEntry FormatEntry(const CString& path) const override { return {path}; }
    bool IsUnique(const CString& path, EntryIndex replaced) const override;
    void Browse() override;
    void Store(ThisSettings& settings) override;
};
