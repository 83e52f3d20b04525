#pragma once

#include "network/ListBoxServer.h"
#include "network/ServedFile.h"

/// The files that the ZkNet server serves, two lines for each and no two with the same code.
class CListBoxZkNetServer : public CListBoxServer<ServedFile>
{
public:
    CListBoxZkNetServer();

    void Load(ThisSettings& settings) override;

protected:
    ServedFile GetEntry() const override;
    void ShowEntry(const ServedFile* file) const override;
    ListEntry FormatEntry(const ServedFile& file) const override { return file.ToEntry(); }
    bool IsUnique(const ServedFile& file, EntryIndex replaced) const override;
    std::optional<RepeatedKey> FindRepeatedKey() const override;
    void Browse() override;
    void Store(ThisSettings& settings) override;

private:
    StoredServedFiles m_loaded;
    Rows m_storedNames; ///< Of the files that were read or written.
    Rows m_unreadNames; ///< Of the sections that could not be read, which a file must not be written over.
};
