#pragma once

#include "base/StringBase.h"
#include "base/settings/ProfilingImpl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace dxs
{

/// The storage form of a settings store.
enum class ProfilingType
{
    WinIni,          ///< an INI file, through the private-profile functions of Windows
    Xml,             ///< an XML file
    UserRegistry,    ///< the registry; a new back end starts at the user's root
    MachineRegistry, ///< the registry; a new back end starts at the machine's root
    IniText,         ///< an INI text held in memory
    Ini,             ///< an INI file, through our own reader and writer
};

/// Which stores a call reaches. The first one named is the primary store, which takes all writes.
enum class ProfilingMode
{
    None, ///< reads find nothing and writes do nothing
    UserAndMachine,
    Machine,
    User,
};

/// The settings: a per-user and a machine-wide store of one storage form, of which the mode selects one or both.
///
/// The order of use is SetMode, then the names and the version, then SetSection, then reads and writes: the registry
/// takes up new names only after SetMode. Writes to a location that is not writable have no effect. Other failures
/// raise the store's dxs::Exception and stop the operation at that store.
class Profiling
{
public:
    explicit Profiling(ProfilingType type = ProfilingType::WinIni);
    Profiling(const Profiling&) = delete;
    Profiling& operator=(const Profiling&) = delete;
    ~Profiling();

    /// A new back end; none for a value that is no ProfilingType.
    static std::unique_ptr<ProfilingImpl> CreateImpl(ProfilingType type);

    /// The program's main settings: the object that last called MakeCurrent, for as long as it lives; else none.
    static Profiling* Current() { return s_current; }
    void MakeCurrent() { s_current = this; }

    /// Whether a read with a default stores that default when the value is missing. On at first.
    void SetWriteDefaults(bool writeDefaults) { m_writeDefaults = writeDefaults; }

    // Location: these reach every selected store, which keeps them while another mode is selected.

    void SetMode(ProfilingMode mode);
    /// Selects the machine store when there is no store yet. A file back end holds a file once: the file given to both
    /// roots, or to one root while the other's store holds it (by any name that leads Windows to it), gives them
    /// one store, with all that was written to it; another file for one of them parts them again. Each root keeps its
    /// own section through all of this and through the file's loading, and a store that takes a root's place gets the
    /// names and version that the root was given.
    void SetFile(const StringBase& name);
    void SetProduct(const StringBase& name);
    void SetApplication(const StringBase& name);
    void SetVersion(int major, int minor);
    void SelectVersion(VersionKey which);

    /// Makes pending changes permanent; false when any selected store could not save them.
    [[nodiscard]] bool Flush();

    // Sections

    void SetSection(const StringBase& name);
    /// Enters a subsection of the current section. Prefer ScopedSection.
    void PushSection(const StringBase& name);
    void PopSection();
    /// Deletes what the current section holds, in every selected store.
    void DeleteSection();
    /// Removes a subsection of the current section with all it holds, in every selected store.
    void DeleteSubsection(const StringBase& name);
    /// True when any selected store says so.
    bool HasSection();
    bool IsWritable();
    /// The current section of the user store if there is one, else of the machine store, whatever the mode.
    StringBase GetSection();
    /// The names in the first selected store that has any; the stores are not merged.
    StringList GetSections();
    StringList GetKeys();

    /// Replaces the section in the primary store by lines of the form key=value (INI files only).
    void WriteSection(const StringBase& text, char separator);
    void WriteSectionLines(const StringList& lines);

    // Values: the getters read from the first selected store that has the value.

    bool HasValue(const StringBase& key);
    /// Deletes the value from the selected stores that have it. When none has, the registry raises
    /// IDS_ERR_ITEM_BAD_DATA.
    void DeleteValue(const StringBase& key);

    /// Reads the primary store alone, without a default. The registry raises IDS_ERR_ITEM_BAD_DATA for a missing value.
    StringBase ReadString(const StringBase& key);
    StringBase GetString(const StringBase& key, const StringBase& defaultText);
    void WriteString(const StringBase& key, const StringBase& text);
    /// The same, also over a number in the registry, which WriteString would keep a number.
    void WriteAsText(const StringBase& key, const StringBase& text);
    /// Whether the first selected store that has the value keeps it as a number (a REG_DWORD in the registry).
    bool HoldsNumber(const StringBase& key);

    std::uint64_t GetUInt(const StringBase& key, std::uint64_t defaultNumber);
    /// Raises IDS_ERR_ITEM_NOT_FOUND for a missing value.
    std::uint64_t GetUIntRequired(const StringBase& key);
    /// Raises IDS_ERR_OUT_OF_RANGE for a number above the maximum, be it the default.
    std::uint64_t GetUIntInRange(const StringBase& key, std::uint64_t defaultNumber, std::uint64_t maximum);
    /// The registry keeps the low 32 bits.
    void WriteUInt(const StringBase& key, std::uint64_t number);

    /// The values key1, key2 and so on, up to the first gap.
    StringList GetStringList(const StringBase& key);
    /// Also deletes the items of a longer list, up to the first gap.
    void WriteStringList(const StringBase& key, const StringList& list);

private:
    bool UsesUserStore() const;
    bool UsesMachineStore() const;
    bool IsShared() const { return m_userStore && m_userStore == m_machineStore; }
    /// The stores that the mode names, the primary one first, each once.
    std::vector<ProfilingImpl*> Selected() const;
    /// The roots that the mode names and that have a store, the user first; the user alone when both share a store and
    /// stand at one section of it, so that an operation reaches that section once.
    std::vector<ProfilingRoot> SelectedRoots() const;
    /// The root's store, taken to the root's section first when it serves both roots.
    ProfilingImpl* Reach(ProfilingRoot root);
    /// Calls the operation on the store of every selected root. Roots that stood at one section go on together.
    template <typename Operation>
    void ForEachSelected(Operation operation);
    ProfilingImpl* Primary();
    std::optional<ProfilingRoot> RootWith(const StringBase& key);
    StringList FirstNames(StringList (ProfilingImpl::*getNames)());
    void PrepareStore(std::shared_ptr<ProfilingImpl>& store, ProfilingRoot root) const;
    std::shared_ptr<ProfilingImpl>& StoreOf(ProfilingRoot root);

    /// What the set-up calls gave one root, so that a store that takes the root's place can be given it again.
    struct RootSetUp
    {
        std::optional<StringBase> application;
        std::optional<StringBase> product;
        std::optional<std::pair<int, int>> savedVersion;
        std::optional<VersionKey> versionKey;
        /// The root's section in the store that serves both roots, while that store stands at the other root's.
        StringList sectionPath;
    };
    RootSetUp& SetUpOf(ProfilingRoot root);
    /// The set-up of each root that the mode names.
    std::vector<RootSetUp*> SelectedSetUps();
    /// Calls the operation on every selected store and notes it in the set-up of each selected root.
    template <typename Call, typename Note>
    void SetUp(Call call, Note note);
    /// The names and the version come before the store's file, as they do for any store.
    static void RestoreNames(ProfilingImpl& store, const RootSetUp& setUp);
    /// Reads the file into the store, which stays at its section.
    static void LoadFile(ProfilingImpl& store, const StringBase& name);
    /// Gives the root the store of the other root, which holds the file that the root is given.
    void Join(ProfilingRoot root);
    /// Gives the root a store of its own for the file, and leaves the store that both shared to the other root.
    void Part(ProfilingRoot root, const StringBase& name);

    static inline Profiling* s_current = nullptr;

    ProfilingType m_type;
    ProfilingMode m_mode = ProfilingMode::None;
    bool m_writeDefaults = true;
    /// One store for both when both were given one file: two copies of a file would each write back over the
    /// other's changes.
    std::shared_ptr<ProfilingImpl> m_userStore;
    std::shared_ptr<ProfilingImpl> m_machineStore;
    RootSetUp m_userSetUp;
    RootSetUp m_machineSetUp;
    /// The root at whose section the store that serves both stands.
    ProfilingRoot m_sectionHolder = ProfilingRoot::User;
};

/// Stays in a subsection of the current section for as long as it lives.
class [[nodiscard]] ScopedSection
{
public:
    ScopedSection(Profiling& settings, const StringBase& name);
    ScopedSection(const ScopedSection&) = delete;
    ScopedSection& operator=(const ScopedSection&) = delete;
    ~ScopedSection();

private:
    Profiling& m_settings;
};

} // namespace dxs
