#include "base/settings/Profiling.h"

#include "base/Exception.h"
#include "base/settings/NumberedList.h"
#include "resources/ErrorIds.h"

#include <algorithm>

namespace dxs
{
namespace
{

/// The back ends in which the user's and the machine's settings can lie in one file.
bool IsKeptInAFile(ProfilingType type)
{
    return type == ProfilingType::WinIni || type == ProfilingType::Xml || type == ProfilingType::Ini;
}

} // namespace

Profiling::Profiling(ProfilingType type) : m_type(type) {}

Profiling::~Profiling()
{
    if (s_current == this)
        s_current = nullptr;
}

void Profiling::SetMode(ProfilingMode mode)
{
    m_mode = mode;
    if (UsesUserStore())
        PrepareStore(m_userStore, ProfilingRoot::User);
    if (UsesMachineStore())
        PrepareStore(m_machineStore, ProfilingRoot::Machine);
}

void Profiling::SetFile(const StringBase& name)
{
    if (!m_userStore && !m_machineStore)
        SetMode(ProfilingMode::Machine);

    if (IsKeptInAFile(m_type) && UsesUserStore() && UsesMachineStore() && m_userStore)
    {
        // The machine root's set-up stays noted for a store that may take its place again.
        m_userStore->SetFile(name);
        m_machineStore = m_userStore;
        return;
    }
    // A store that both shared stays with the other root, and with all that was written to it. Each root keeps the
    // section it was given, and the store that takes a root's place gets that root's names and version as well.
    if (m_userStore && m_userStore == m_machineStore && UsesUserStore() != UsesMachineStore())
    {
        const bool userParts = UsesUserStore();
        RestoreSection(*m_userStore, userParts ? m_machineSetUp : m_userSetUp);
        std::shared_ptr<ProfilingImpl>& parting = userParts ? m_userStore : m_machineStore;
        const RootSetUp& setUp = userParts ? m_userSetUp : m_machineSetUp;
        parting.reset();
        PrepareStore(parting, userParts ? ProfilingRoot::User : ProfilingRoot::Machine);
        if (!parting)
            return;
        RestoreNames(*parting, setUp);
        parting->SetFile(name);
        RestoreSection(*parting, setUp);
        return;
    }
    for (ProfilingImpl* store : Selected())
        store->SetFile(name);
}

void Profiling::SetProduct(const StringBase& name)
{
    SetUp([&](ProfilingImpl& store) { store.SetProduct(name); }, [&](RootSetUp& setUp) { setUp.product = name; });
}

void Profiling::SetApplication(const StringBase& name)
{
    SetUp([&](ProfilingImpl& store) { store.SetApplication(name); },
          [&](RootSetUp& setUp) { setUp.application = name; });
}

void Profiling::SetVersion(int major, int minor)
{
    SetUp([&](ProfilingImpl& store) { store.SetVersion(major, minor); },
          [&](RootSetUp& setUp) {
              setUp.savedVersion = {major, minor};
              setUp.versionKey = VersionKey::Saved;
          });
}

void Profiling::SelectVersion(VersionKey which)
{
    SetUp([&](ProfilingImpl& store) { store.SelectVersion(which); },
          [&](RootSetUp& setUp) { setUp.versionKey = which; });
}

bool Profiling::Flush()
{
    bool allSaved = true;
    for (ProfilingImpl* store : Selected())
        allSaved = store->Flush() && allSaved;
    return allSaved;
}

void Profiling::SetSection(const StringBase& name)
{
    SetUp([&](ProfilingImpl& store) { store.SetSection(name); },
          [&](RootSetUp& setUp) {
              setUp.section = name;
              setUp.subsections.clear();
          });
}

void Profiling::PushSection(const StringBase& name)
{
    SetUp([&](ProfilingImpl& store) { store.PushSection(name); },
          [&](RootSetUp& setUp) { setUp.subsections.emplace_back(name); });
}

void Profiling::PopSection()
{
    SetUp([](ProfilingImpl& store) { store.PopSection(); },
          [](RootSetUp& setUp) { setUp.subsections.emplace_back(std::nullopt); });
}

void Profiling::DeleteSection()
{
    for (ProfilingImpl* store : Selected())
        store->DeleteSection();
}

void Profiling::DeleteSubsection(const StringBase& name)
{
    for (ProfilingImpl* store : Selected())
        store->DeleteSubsection(name);
}

bool Profiling::HasSection()
{
    return std::ranges::any_of(Selected(), &ProfilingImpl::HasSection);
}

bool Profiling::IsWritable()
{
    return std::ranges::any_of(Selected(), &ProfilingImpl::IsWritable);
}

StringBase Profiling::GetSection()
{
    const auto& store = m_userStore ? m_userStore : m_machineStore;
    return store ? store->GetSection() : StringBase();
}

StringList Profiling::GetSections()
{
    return FirstNames(&ProfilingImpl::GetSections);
}

StringList Profiling::GetKeys()
{
    return FirstNames(&ProfilingImpl::GetKeys);
}

void Profiling::WriteSection(const StringBase& text, char separator)
{
    if (ProfilingImpl* store = Primary())
        store->WriteSection(text, separator);
}

void Profiling::WriteSectionLines(const StringList& lines)
{
    if (ProfilingImpl* store = Primary())
        store->WriteSectionLines(lines);
}

bool Profiling::HasValue(const StringBase& key)
{
    return StoreWith(key) != nullptr;
}

void Profiling::DeleteValue(const StringBase& key)
{
    // When no store has the value, it is for each to say whether that is an error.
    const bool isMissing = !HasValue(key);
    for (ProfilingImpl* store : Selected())
    {
        if (isMissing || store->HasValue(key))
            store->DeleteValue(key);
    }
}

StringBase Profiling::ReadString(const StringBase& key)
{
    ProfilingImpl* store = Primary();
    return store ? store->GetString(key) : StringBase();
}

StringBase Profiling::GetString(const StringBase& key, const StringBase& defaultText)
{
    if (ProfilingImpl* store = StoreWith(key))
        return store->GetString(key);
    if (m_writeDefaults)
        WriteString(key, defaultText);
    return defaultText;
}

void Profiling::WriteString(const StringBase& key, const StringBase& text)
{
    if (ProfilingImpl* store = Primary())
        store->WriteString(key, text);
}

void Profiling::WriteAsText(const StringBase& key, const StringBase& text)
{
    if (ProfilingImpl* store = Primary())
        store->WriteAsText(key, text);
}

bool Profiling::HoldsNumber(const StringBase& key)
{
    ProfilingImpl* store = StoreWith(key);
    return store && store->HoldsNumber(key);
}

std::uint64_t Profiling::GetUInt(const StringBase& key, std::uint64_t defaultNumber)
{
    if (ProfilingImpl* store = StoreWith(key))
        return store->GetUInt(key);
    if (m_writeDefaults)
        WriteUInt(key, defaultNumber);
    return defaultNumber;
}

std::uint64_t Profiling::GetUIntRequired(const StringBase& key)
{
    if (ProfilingImpl* store = StoreWith(key))
        return store->GetUInt(key);
    throw Exception(IDS_ERR_ITEM_NOT_FOUND);
}

std::uint64_t Profiling::GetUIntInRange(const StringBase& key, std::uint64_t defaultNumber, std::uint64_t maximum)
{
    const std::uint64_t number = GetUInt(key, defaultNumber);
    if (number > maximum)
        throw Exception(IDS_ERR_OUT_OF_RANGE, std::to_string(number));
    return number;
}

void Profiling::WriteUInt(const StringBase& key, std::uint64_t number)
{
    if (ProfilingImpl* store = Primary())
        store->WriteUInt(key, number);
}

StringList Profiling::GetStringList(const StringBase& key)
{
    return ReadNumberedList(*this, key, StringList(),
                            [](Profiling& settings, const StringBase& name) { return settings.GetString(name, {}); });
}

void Profiling::WriteStringList(const StringBase& key, const StringList& list)
{
    WriteNumberedList(*this, key, list, &Profiling::WriteString);
}

bool Profiling::UsesUserStore() const
{
    return m_mode == ProfilingMode::UserAndMachine || m_mode == ProfilingMode::User;
}

bool Profiling::UsesMachineStore() const
{
    return m_mode == ProfilingMode::UserAndMachine || m_mode == ProfilingMode::Machine;
}

std::vector<ProfilingImpl*> Profiling::Selected() const
{
    std::vector<ProfilingImpl*> stores;
    if (UsesUserStore() && m_userStore)
        stores.push_back(m_userStore.get());
    if (UsesMachineStore() && m_machineStore && (stores.empty() || stores.front() != m_machineStore.get()))
        stores.push_back(m_machineStore.get());
    return stores;
}

ProfilingImpl* Profiling::Primary() const
{
    const auto stores = Selected();
    return stores.empty() ? nullptr : stores.front();
}

ProfilingImpl* Profiling::StoreWith(const StringBase& key) const
{
    for (ProfilingImpl* store : Selected())
    {
        if (store->HasValue(key))
            return store;
    }
    return nullptr;
}

StringList Profiling::FirstNames(StringList (ProfilingImpl::*getNames)()) const
{
    for (ProfilingImpl* store : Selected())
    {
        if (StringList names = (store->*getNames)(); !names.empty())
            return names;
    }
    return {};
}

std::vector<Profiling::RootSetUp*> Profiling::SelectedSetUps()
{
    std::vector<RootSetUp*> setUps;
    if (UsesUserStore())
        setUps.push_back(&m_userSetUp);
    if (UsesMachineStore())
        setUps.push_back(&m_machineSetUp);
    return setUps;
}

template <typename Call, typename Note>
void Profiling::SetUp(Call call, Note note)
{
    for (ProfilingImpl* store : Selected())
        call(*store);
    for (RootSetUp* setUp : SelectedSetUps())
        note(*setUp);
}

void Profiling::RestoreNames(ProfilingImpl& store, const RootSetUp& setUp)
{
    if (setUp.application)
        store.SetApplication(*setUp.application);
    if (setUp.product)
        store.SetProduct(*setUp.product);
    if (setUp.savedVersion)
        store.SetVersion(setUp.savedVersion->first, setUp.savedVersion->second);
    if (setUp.versionKey)
        store.SelectVersion(*setUp.versionKey);
}

void Profiling::RestoreSection(ProfilingImpl& store, const RootSetUp& setUp)
{
    if (!setUp.section)
        return;
    store.SetSection(*setUp.section);
    for (const std::optional<StringBase>& subsection : setUp.subsections)
    {
        if (subsection)
            store.PushSection(*subsection);
        else
            store.PopSection();
    }
}

void Profiling::PrepareStore(std::shared_ptr<ProfilingImpl>& store, ProfilingRoot root) const
{
    if (!store)
        store = CreateImpl(m_type);
    if (store)
        store->SetRoot(root);
}

ScopedSection::ScopedSection(Profiling& settings, const StringBase& name) : m_settings(settings)
{
    m_settings.PushSection(name);
}

ScopedSection::~ScopedSection()
{
    try
    {
        m_settings.PopSection();
    }
    catch (const std::exception&)
    {
        // The store was pointed elsewhere in the meantime, so there is no section to return to.
    }
}

} // namespace dxs
