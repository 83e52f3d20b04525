#include "ui/ResourceCheck.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace
{

constexpr DWORD kVersionResourceType = 16;

/// Follows the resource tree of a portable executable, reading only what lies inside both a section and the file.
class ResourceTree
{
public:
    ResourceTree(CUfxFile& file, std::uint64_t headerOffset) : m_file(file), m_fileSize(file.GetSize())
    {
        if (!ReadHeaders<IMAGE_NT_HEADERS64>(headerOffset, IMAGE_NT_OPTIONAL_HDR64_MAGIC))
            ReadHeaders<IMAGE_NT_HEADERS32>(headerOffset, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    }

    /// Whether the resource exists, and is whole in each of its languages.
    bool HasSound(DWORD type, DWORD name)
    {
        const Entries languages = Descend(Descend(ReadDirectory(0), type), name);
        return !languages.empty() && std::ranges::all_of(languages, [&](const Entry& entry) { return IsWhole(entry); });
    }

private:
    using Entry = IMAGE_RESOURCE_DIRECTORY_ENTRY;
    using Entries = std::vector<Entry>;

    template <typename Headers>
    bool ReadHeaders(std::uint64_t offset, WORD magic)
    {
        const auto headers = m_file.ReadRecordAt<Headers>(offset);
        if (!headers || headers->OptionalHeader.Magic != magic)
            return false;

        m_root = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
        offset += offsetof(Headers, OptionalHeader) + headers->FileHeader.SizeOfOptionalHeader;
        m_sections = ReadTable<IMAGE_SECTION_HEADER>(offset, headers->FileHeader.NumberOfSections);

        const auto exceedsImage = [&](const IMAGE_SECTION_HEADER& section) {
            return std::max(section.Misc.VirtualSize, section.SizeOfRawData) > headers->OptionalHeader.SizeOfImage;
        };
        if (std::ranges::any_of(m_sections, exceedsImage))
            m_sections.clear();
        return true;
    }

    /// Empty unless the file has all of it.
    template <typename Record>
    std::vector<Record> ReadTable(std::optional<std::uint64_t> offset, std::size_t count)
    {
        if (!offset || *offset + count * sizeof(Record) > m_fileSize)
            return {};
        std::vector<Record> table(count);
        m_file.Seek(*offset);
        m_file.Read({reinterpret_cast<std::uint8_t*>(table.data()), count * sizeof(Record)});
        return table;
    }

    /// Where in the file the `size` bytes at a virtual address lie.
    std::optional<std::uint64_t> Locate(std::uint64_t address, std::uint64_t size) const
    {
        for (const IMAGE_SECTION_HEADER& section : m_sections)
        {
            if (address < section.VirtualAddress || address + size - section.VirtualAddress > section.SizeOfRawData)
                continue;
            const std::uint64_t offset = address - section.VirtualAddress + section.PointerToRawData;
            return offset + size <= m_fileSize ? std::optional(offset) : std::nullopt;
        }
        return std::nullopt;
    }

    /// `offset` counts from the root of the tree.
    template <typename Record>
    std::vector<Record> ReadFromTree(std::uint64_t offset, std::size_t count = 1)
    {
        return ReadTable<Record>(Locate(m_root + offset, count * sizeof(Record)), count);
    }

    Entries ReadDirectory(std::uint64_t offset)
    {
        const auto header = ReadFromTree<IMAGE_RESOURCE_DIRECTORY>(offset);
        if (header.empty())
            return {};
        return ReadFromTree<Entry>(offset + sizeof(IMAGE_RESOURCE_DIRECTORY),
                                   header.front().NumberOfNamedEntries + header.front().NumberOfIdEntries);
    }

    Entries Descend(Entries directory, DWORD id)
    {
        std::erase_if(directory, [&](const Entry& entry) { return entry.NameIsString || entry.Id != id; });
        const bool isUnique = directory.size() == 1 && directory.front().DataIsDirectory;
        return isUnique ? ReadDirectory(directory.front().OffsetToDirectory) : Entries();
    }

    bool IsWhole(const Entry& entry)
    {
        const auto data = ReadFromTree<IMAGE_RESOURCE_DATA_ENTRY>(entry.OffsetToData);
        return !data.empty() && Locate(data.front().OffsetToData, data.front().Size);
    }

    CUfxFile& m_file;
    std::uint64_t m_fileSize;
    std::uint64_t m_root = 0;
    std::vector<IMAGE_SECTION_HEADER> m_sections;
};

// The resource table of a 16-bit executable: a shift count, then each type followed by its resources, then a zero.

constexpr WORD kNeNumberedId = 0x8000;

struct NeType
{
    WORD id;
    WORD count;
    DWORD reserved;
};
static_assert(sizeof(NeType) == 8);

struct NeResource
{
    WORD offset; ///< Like the length, still to be shifted.
    WORD length;
    WORD flags;
    WORD id;
    DWORD reserved;
};
static_assert(sizeof(NeResource) == 12);

std::optional<NeResource> FindNeVersionResource(ByteView table)
{
    std::size_t offset = sizeof(WORD);
    for (;;)
    {
        const auto type = ReadRecord<NeType>(table, offset);
        if (!type || type->id == 0)
            return std::nullopt;
        offset += sizeof(NeType);

        const bool isVersion = type->id == (kNeNumberedId | kVersionResourceType);
        for (WORD index = 0; index < type->count; ++index, offset += sizeof(NeResource))
        {
            const auto resource = ReadRecord<NeResource>(table, offset);
            if (!resource || (isVersion && resource->id == (kNeNumberedId | VS_VERSION_INFO)))
                return resource;
        }
    }
}

bool HasSoundNeVersionResource(CUfxFile& file, std::uint64_t headerOffset)
{
    const auto header = file.ReadRecordAt<IMAGE_OS2_HEADER>(headerOffset);
    if (!header || header->ne_restab <= header->ne_rsrctab)
        return false;

    Bytes table(header->ne_restab - header->ne_rsrctab);
    file.Seek(headerOffset + header->ne_rsrctab);
    if (file.ReadSome(table) != table.size())
        return false;

    const WORD shift = ReadRecord<WORD>(table).value_or(0);
    const auto resource = FindNeVersionResource(table);
    return resource && shift < std::numeric_limits<WORD>::digits &&
           (std::uint64_t{resource->offset} + resource->length) << shift <= file.GetSize();
}

} // namespace

bool LacksSoundVersionResource(CUfxFile& file)
{
    const auto dos = file.ReadRecordAt<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0)
        return true;

    const auto headerOffset = static_cast<DWORD>(dos->e_lfanew);
    if (file.ReadRecordAt<WORD>(headerOffset) == WORD{IMAGE_OS2_SIGNATURE})
        return !HasSoundNeVersionResource(file, headerOffset);
    if (file.ReadRecordAt<DWORD>(headerOffset) == DWORD{IMAGE_NT_SIGNATURE})
        return !ResourceTree(file, headerOffset).HasSound(kVersionResourceType, VS_VERSION_INFO);
    // Whatever else the system's reader may take for an executable, such as "PE" followed by any two bytes.
    return true;
}
