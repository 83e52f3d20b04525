#pragma once

#include "base/settings/ProfilingImpl.h"
#include "framework/Bytes.h"
#include "framework/Registry.h"
#include "framework/UniqueHandle.h"

#include <optional>

namespace dxs
{

/// Settings in the registry, below software\DAXO-SYSTEMS\<product>\<application>\<version key>; an empty name shortens
/// the path. The path is opened on first use and stays open, so new names take effect only after SetRoot.
///
/// A section is a key, which selecting it creates. One that the user may only read ignores writes. One that cannot be
/// opened at all acts as an empty section that ignores writes.
///
/// A value that is missing or of another type, and a deletion that is refused, raise IDS_ERR_ITEM_BAD_DATA. A write
/// that fails although the key was opened for writing raises IDS_ERR_REG_ACCESS.
class ProfilingWinReg final : public ProfilingImpl
{
public:
    explicit ProfilingWinReg(ProfilingRoot root) : m_root(root) {}

    /// Also closes the keys and leaves all sections.
    void SetRoot(ProfilingRoot root) override;
    void SetProduct(const StringBase& name) override { m_product = name; }
    void SetApplication(const StringBase& name) override { m_application = name; }
    [[nodiscard]] bool Flush() override;

    /// A name may span several levels, joined by backslashes.
    void SetSection(const StringBase& name) override;
    void PushSection(const StringBase& name) override;
    /// Leaving the outermost section is an error.
    void PopSection() override;
    StringBase GetSection() override;
    bool HasSection() override;
    bool IsWritable() override { return m_isWritable; }
    StringList GetSections() override;
    StringList GetKeys() override;
    /// Deletes the values and the subkeys with all below them. The key itself stays.
    void DeleteSection() override;
    void DeleteSubsection(const StringBase& name) override;

    bool HasValue(const StringBase& key) override;
    void DeleteValue(const StringBase& key) override;

    /// Gives a REG_DWORD as decimal text.
    StringBase GetString(const StringBase& key) override;
    /// A REG_DWORD stays a number, since the driver and the servers read it as one.
    void WriteString(const StringBase& key, const StringBase& text) override;
    void WriteAsText(const StringBase& key, const StringBase& text) override;
    bool HoldsNumber(const StringBase& key) override;

    /// REG_DWORD: the low 32 bits, which both getters zero-extend.
    std::uint64_t GetUInt(const StringBase& key) override;
    std::int64_t GetInt(const StringBase& key) override;
    void WriteUInt(const StringBase& key, std::uint64_t number) override;
    void WriteInt(const StringBase& key, std::int64_t number) override;

    /// REG_BINARY, 32 bits for each number. The given list is the default, and is stored when the value is missing.
    UIntList GetUIntList(const StringBase& key, const UIntList& given) override;
    IntList GetIntList(const StringBase& key, const IntList& given) override;
    void WriteUIntList(const StringBase& key, const UIntList& list) override;
    void WriteIntList(const StringBase& key, const IntList& list) override;

private:
    /// A key, without a handle when it could not be opened.
    struct Key
    {
        UniqueKey handle;
        StringBase path;
        bool isWritable = false;

        Key Open(const StringBase& name, const char* keyClass = nullptr) const;
    };

    const Key& OpenBaseKey();
    const Key& CurrentKey();
    void Enter(Key section);
    registry::Value Read(const StringBase& key);
    void Write(const StringBase& key, DWORD type, ByteView data);

    template <typename Stored, typename Number>
    std::vector<Number> ReadList(const StringBase& key, const std::vector<Number>& defaultList);
    template <typename Number>
    void WriteList(const StringBase& key, const std::vector<Number>& list);

    ProfilingRoot m_root;
    StringBase m_product;
    StringBase m_application;
    Key m_baseKey;
    std::optional<Key> m_sectionKey; ///< None until a section is selected: the base key serves instead.
    StringList m_sections;           ///< The outermost first.
    bool m_isWritable = false;       ///< Of the section selected last; it outlasts SetRoot.
};

} // namespace dxs
