/*
 * Spreads settings calls over a user store and a machine store, as the mode selects: lookups with
 * a default try the user root before the machine root, writes go to the first selected root, and
 * section changes go to each. Roots whose settings lie in one file can share one store object,
 * which stands at one section at a time. m_sectionHolder names the root whose section that is,
 * while the other root's path waits in its RootSetUp. Operations on the current section therefore
 * get their store through Reach, which swaps the paths when needed. SetFile decides whether the
 * roots share a store or part.
 */
#include "base/settings/Profiling.h"

#include "base/Exception.h"
#include "base/FileString.h"
#include "base/settings/NumberedList.h"
#include "base/settings/SameFile.h"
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

ProfilingRoot Other(ProfilingRoot root)
{
    return root == ProfilingRoot::User ? ProfilingRoot::Machine : ProfilingRoot::User;
}

} // namespace

Profiling::Profiling(ProfilingType type) : m_type(type) {}

Profiling::~Profiling()
{
    // Another instance may be the current one by now, and then it has to stay so.
    if (s_current == this)
        s_current = nullptr;
}

// Creates the stores that the mode needs and that do not exist yet. A store that the new mode
// leaves out is kept, so a later switch back finds it again.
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
    // Naming a file before any mode is chosen selects the machine root.
    if (!m_userStore && !m_machineStore)
        SetMode(ProfilingMode::Machine);
    if (!IsKeptInAFile(m_type))
    {
        for (ProfilingImpl* store : Selected())
            store->SetFile(name);
        return;
    }

    // Both roots are to read the same file, so the user's store serves both and the file is loaded
    // once.
    if (UsesUserStore() && UsesMachineStore())
    {
        if (!m_userStore)
            return;
        if (!IsShared())
        {
            // The machine root takes its section into the user's store.
            if (m_machineStore)
                m_machineSetUp.sectionPath = m_machineStore->GetSectionPath();
            // This lets go of the machine root's former store, which is why its section path is
            // taken first. The shared store still stands at the user's section.
            m_machineStore = m_userStore;
            m_sectionHolder = ProfilingRoot::User;
        }
        LoadFile(*m_userStore, name);
        return;
    }
    if (!UsesUserStore() && !UsesMachineStore())
        return;
    const ProfilingRoot root = UsesUserStore() ? ProfilingRoot::User : ProfilingRoot::Machine;
    const std::shared_ptr<ProfilingImpl>& store = StoreOf(root);
    const std::shared_ptr<ProfilingImpl>& otherStore = StoreOf(Other(root));
    // The other root's store, which may hold changes, is the file: reading it again would give a second copy.
    if (otherStore && IsSameFile(FileString(name).GetFullPath(), otherStore->GetFile()))
    {
        // Roots that share the store already need nothing: the file is not loaded again, and
        // unsaved changes stay.
        if (store != otherStore)
            Join(root);
    }
    else if (IsShared())
    {
        // The other root still uses the shared store with its present file, so the new file needs
        // a store of its own.
        Part(root, name);
    }
    else if (store)
    {
        LoadFile(*store, name);
    }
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
              // RestoreNames replays SelectVersion after SetVersion. Without this line, a choice
              // made before this call would win over the version set here.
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
    // Flush stands before allSaved in the condition, so a failure in the first store does not keep
    // the second from being flushed.
    for (ProfilingImpl* store : Selected())
        allSaved = store->Flush() && allSaved;
    return allSaved;
}

void Profiling::SetSection(const StringBase& name)
{
    ForEachSelected([&](ProfilingImpl& store) { store.SetSection(name); });
}

void Profiling::PushSection(const StringBase& name)
{
    ForEachSelected([&](ProfilingImpl& store) { store.PushSection(name); });
}

void Profiling::PopSection()
{
    ForEachSelected([](ProfilingImpl& store) { store.PopSection(); });
}

void Profiling::DeleteSection()
{
    ForEachSelected([](ProfilingImpl& store) { store.DeleteSection(); });
}

void Profiling::DeleteSubsection(const StringBase& name)
{
    ForEachSelected([&](ProfilingImpl& store) { store.DeleteSubsection(name); });
}

bool Profiling::HasSection()
{
    return std::ranges::any_of(SelectedRoots(), [&](ProfilingRoot root) { return Reach(root)->HasSection(); });
}

bool Profiling::IsWritable()
{
    return std::ranges::any_of(SelectedRoots(), [&](ProfilingRoot root) { return Reach(root)->IsWritable(); });
}

StringBase Profiling::GetSection()
{
    // Goes by which stores exist, not by the mode: once there is a user store, its section is the
    // answer.
    ProfilingImpl* store = Reach(m_userStore ? ProfilingRoot::User : ProfilingRoot::Machine);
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
    return RootWith(key).has_value();
}

void Profiling::DeleteValue(const StringBase& key)
{
    // When no store has the value, it is for each to say whether that is an error.
    const bool isMissing = !HasValue(key);
    // isMissing is settled before anything is deleted. A key that only the user root has is
    // deleted there and the machine root is left alone; a key that neither has is passed to both.
    ForEachSelected([&](ProfilingImpl& store) {
        if (isMissing || store.HasValue(key))
            store.DeleteValue(key);
    });
}

// Asks the first selected root alone, with no fallback to the other root and no default.
StringBase Profiling::ReadString(const StringBase& key)
{
    ProfilingImpl* store = Primary();
    return store ? store->GetString(key) : StringBase();
}

StringBase Profiling::GetString(const StringBase& key, const StringBase& defaultText)
{
    if (const std::optional<ProfilingRoot> root = RootWith(key))
        return Reach(*root)->GetString(key);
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
    const std::optional<ProfilingRoot> root = RootWith(key);
    return root && Reach(*root)->HoldsNumber(key);
}

std::uint64_t Profiling::GetUInt(const StringBase& key, std::uint64_t defaultNumber)
{
    if (const std::optional<ProfilingRoot> root = RootWith(key))
        return Reach(*root)->GetUInt(key);
    if (m_writeDefaults)
        WriteUInt(key, defaultNumber);
    return defaultNumber;
}

std::uint64_t Profiling::GetUIntRequired(const StringBase& key)
{
    if (const std::optional<ProfilingRoot> root = RootWith(key))
        return Reach(*root)->GetUInt(key);
    throw Exception(IDS_ERR_ITEM_NOT_FOUND);
}

// The maximum itself is allowed: with 100, the number 100 passes and 101 throws. A default above
// the maximum throws too, after GetUInt may already have written it.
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

// Each item is looked up on its own, so one list can mix roots: with "Server1" only in the user
// root and "Server2" only in the machine root, both are returned.
StringList Profiling::GetStringList(const StringBase& key)
{
    return ReadNumberedList(*this, key, StringList(),
                            [](Profiling& settings, const StringBase& name) { return settings.GetString(name, {}); });
}

// The items go to the first selected root, but the leftovers are deleted from each selected root
// that has them. Otherwise the machine root's "Server3" would reappear behind a new list of two.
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

// For work on a store as a whole, such as saving or naming. A shared store is listed once,
// whatever sections its roots stand at.
std::vector<ProfilingImpl*> Profiling::Selected() const
{
    std::vector<ProfilingImpl*> stores;
    if (UsesUserStore() && m_userStore)
        stores.push_back(m_userStore.get());
    if (UsesMachineStore() && m_machineStore && (stores.empty() || stores.front() != m_machineStore.get()))
        stores.push_back(m_machineStore.get());
    return stores;
}

std::vector<ProfilingRoot> Profiling::SelectedRoots() const
{
    std::vector<ProfilingRoot> roots;
    if (UsesUserStore() && m_userStore)
        roots.push_back(ProfilingRoot::User);
    if (UsesMachineStore() && m_machineStore)
    {
        // A shared store whose roots stand at the same section counts as one root; otherwise a
        // single PushSection would push twice onto the same store. With different sections both
        // roots are listed, since each has its own values.
        const bool standTogether =
            !roots.empty() && IsShared() &&
            (m_sectionHolder == ProfilingRoot::User ? m_machineSetUp : m_userSetUp).sectionPath ==
                m_userStore->GetSectionPath();
        if (!standTogether)
            roots.push_back(ProfilingRoot::Machine);
    }
    return roots;
}

// The pointer is the same for both roots of a shared store, so it stands for this root only until
// Reach is called for the other. Null when the root has no store; the roots from SelectedRoots
// have one.
ProfilingImpl* Profiling::Reach(ProfilingRoot root)
{
    if (IsShared() && m_sectionHolder != root)
    {
        SetUpOf(m_sectionHolder).sectionPath = m_userStore->GetSectionPath();
        m_userStore->SetSectionPath(SetUpOf(root).sectionPath);
        m_sectionHolder = root;
    }
    return StoreOf(root).get();
}

template <typename Operation>
void Profiling::ForEachSelected(Operation operation)
{
    // The list is taken once, before the operation can move a section and so change whether the
    // roots stand together.
    const std::vector<ProfilingRoot> roots = SelectedRoots();
    for (const ProfilingRoot root : roots)
        operation(*Reach(root));
    // The operation ran once for both roots, so the machine root's waiting path has to follow.
    // Otherwise the two paths would differ after a section change, and the next operation would
    // run twice.
    if (roots.size() == 1 && UsesUserStore() && UsesMachineStore() && IsShared())
        SetUpOf(ProfilingRoot::Machine).sectionPath = m_userStore->GetSectionPath();
}

ProfilingImpl* Profiling::Primary()
{
    const std::vector<ProfilingRoot> roots = SelectedRoots();
    return roots.empty() ? nullptr : Reach(roots.front());
}

std::optional<ProfilingRoot> Profiling::RootWith(const StringBase& key)
{
    for (const ProfilingRoot root : SelectedRoots())
    {
        if (Reach(root)->HasValue(key))
            return root;
    }
    return std::nullopt;
}

// The names of the two roots are not merged: with A and B in the user root and C in the machine
// root, the result is A and B.
StringList Profiling::FirstNames(StringList (ProfilingImpl::*getNames)())
{
    for (const ProfilingRoot root : SelectedRoots())
    {
        if (StringList names = (Reach(root)->*getNames)(); !names.empty())
            return names;
    }
    return {};
}

std::shared_ptr<ProfilingImpl>& Profiling::StoreOf(ProfilingRoot root)
{
    return root == ProfilingRoot::User ? m_userStore : m_machineStore;
}

Profiling::RootSetUp& Profiling::SetUpOf(ProfilingRoot root)
{
    return root == ProfilingRoot::User ? m_userSetUp : m_machineSetUp;
}

// Goes by the mode alone, so names are noted even for a root without a store.
std::vector<Profiling::RootSetUp*> Profiling::SelectedSetUps()
{
    std::vector<RootSetUp*> setUps;
    if (UsesUserStore())
        setUps.push_back(&m_userSetUp);
    if (UsesMachineStore())
        setUps.push_back(&m_machineSetUp);
    return setUps;
}

// The notes outlast the stores: Part needs them to name a new store as the root's former one was
// named.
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

void Profiling::LoadFile(ProfilingImpl& store, const StringBase& name)
{
    // An XML store would begin the new document without a section.
    const StringList path = store.GetSectionPath();
    store.SetFile(name);
    store.SetSectionPath(path);
}

// Makes the root use the other root's store. The root keeps its own section, which must be read
// before its former store is replaced; a root without a store starts with an empty path.
void Profiling::Join(ProfilingRoot root)
{
    // The root's own store goes with whatever it held, as it would with a file read anew.
    std::shared_ptr<ProfilingImpl>& store = StoreOf(root);
    SetUpOf(root).sectionPath = store ? store->GetSectionPath() : StringList();
    store = StoreOf(Other(root));
    m_sectionHolder = Other(root);
}

// Reach comes first because it leaves the shared store at the other root's section and puts this
// root's path into its set-up, from which the new store takes it. The reset drops only this root's
// hold on the store.
void Profiling::Part(ProfilingRoot root, const StringBase& name)
{
    // The store that both shared stays with the other root, and with all that was written to it.
    Reach(Other(root));
    std::shared_ptr<ProfilingImpl>& store = StoreOf(root);
    const RootSetUp& setUp = SetUpOf(root);
    store.reset();
    PrepareStore(store, root);
    if (!store)
        return;
    RestoreNames(*store, setUp);
    store->SetFile(name);
    store->SetSectionPath(setUp.sectionPath);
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
    // An exception that left the destructor would end the program.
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
