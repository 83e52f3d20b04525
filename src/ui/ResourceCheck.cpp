#include "ui/ResourceCheck.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ranges>
#include <vector>

namespace
{

constexpr WORD kVersionResourceType = 16;
constexpr DWORD kPageSize = 0x1000;
constexpr DWORD kRawDataGrid = 0x200; ///< The loader maps a section's raw data from this grid.

/// Follows the resource tree of a portable executable inside the section that holds its root, and only there: of an
/// image that its loader refuses (another machine, a section past the end of the file) the system's reader reads no
/// other section, and in an image that it maps, it crashes on any part of the way that cannot be read.
class ResourceTree
{
public:
    ResourceTree(CUfxFile& file, std::uint64_t headerOffset) : m_file(file), m_fileSize(file.GetSize())
    {
        if (!ReadHeaders<IMAGE_NT_HEADERS64>(headerOffset, IMAGE_NT_OPTIONAL_HDR64_MAGIC))
            ReadHeaders<IMAGE_NT_HEADERS32>(headerOffset, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    }

    /// Whether the resource exists, and is whole in each of its languages.
    bool HasSound(WORD type, WORD name)
    {
        const Entries languages = Descend(Descend(ReadDirectory(0), type), name).entries;
        return !languages.empty() && std::ranges::all_of(languages, [&](const Entry& entry) { return IsWhole(entry); });
    }

private:
    using Entry = IMAGE_RESOURCE_DIRECTORY_ENTRY;
    using Entries = std::vector<Entry>;

    struct Directory
    {
        Entries entries; ///< The named ones first.
        WORD namedCount = 0;
    };

    template <typename Headers>
    bool ReadHeaders(std::uint64_t offset, WORD magic)
    {
        const auto headers = m_file.ReadRecordAt<Headers>(offset);
        if (!headers || headers->OptionalHeader.Magic != magic)
            return false;

        const DWORD root = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
        offset += offsetof(Headers, OptionalHeader) + headers->FileHeader.SizeOfOptionalHeader;
        const auto sections = ReadTable<IMAGE_SECTION_HEADER>(offset, headers->FileHeader.NumberOfSections);

        const auto exceedsImage = [&](const IMAGE_SECTION_HEADER& section) {
            return std::max(section.Misc.VirtualSize, section.SizeOfRawData) > headers->OptionalHeader.SizeOfImage;
        };
        const bool isMappedFlat = headers->OptionalHeader.SectionAlignment < kPageSize;
        if (!std::ranges::any_of(sections, exceedsImage))
            ReadRootSection(sections, root, isMappedFlat);
        return true;
    }

    /// Keeps the bytes of the first section that holds the root, as far as both the file and the mapped image have
    /// them, unless that section cannot be read or another section covers part of it in the image.
    void ReadRootSection(const std::vector<IMAGE_SECTION_HEADER>& sections, DWORD root, bool isMappedFlat)
    {
        const auto holdsRoot = [&](const IMAGE_SECTION_HEADER& section) {
            return root >= section.VirtualAddress && root - section.VirtualAddress < section.SizeOfRawData;
        };
        const auto found = std::ranges::find_if(sections, holdsRoot);
        if (found == sections.end() || (found->Characteristics & IMAGE_SCN_MEM_READ) == 0)
            return;

        const IMAGE_SECTION_HEADER& section = *found;
        const DWORD size = section.Misc.VirtualSize == 0 ? section.SizeOfRawData
                                                         : std::min(section.Misc.VirtualSize, section.SizeOfRawData);
        const auto overlaps = [&](const IMAGE_SECTION_HEADER& other) {
            const std::uint64_t otherSize = std::max(other.Misc.VirtualSize, other.SizeOfRawData);
            return &other != &section && other.VirtualAddress < std::uint64_t{section.VirtualAddress} + size &&
                   section.VirtualAddress < other.VirtualAddress + otherSize;
        };
        if (std::ranges::any_of(sections, overlaps))
            return;
        // The loader maps the raw data from its offset rounded down to the grid, unless it maps an image aligned below
        // a page as the file lies; the reader of an image that the loader refuses takes the offset as it is.
        if (!isMappedFlat && section.PointerToRawData % kRawDataGrid != 0)
            return;

        const auto bytes = ReadTable<std::uint8_t>(section.PointerToRawData, size);
        if (bytes.size() != size)
            return;
        m_section = bytes;
        m_address = section.VirtualAddress;
        m_root = root - section.VirtualAddress;
    }

    /// Empty unless the file has all of it.
    template <typename Record>
    std::vector<Record> ReadTable(std::uint64_t offset, std::size_t count)
    {
        if (offset + count * sizeof(Record) > m_fileSize)
            return {};
        std::vector<Record> table(count);
        m_file.Seek(offset);
        m_file.Read({reinterpret_cast<std::uint8_t*>(table.data()), count * sizeof(Record)});
        return table;
    }

    /// `offset` counts from the root of the tree. Empty unless the section holds all of them.
    template <typename Record>
    std::vector<Record> ReadFromTree(std::uint64_t offset, std::size_t count = 1)
    {
        const auto bytes = Slice(m_section, m_root + offset, count * sizeof(Record));
        if (!bytes)
            return {};
        std::vector<Record> records;
        for (std::size_t index = 0; index < count; ++index)
            records.push_back(*ReadRecord<Record>(*bytes, index * sizeof(Record)));
        return records;
    }

    Directory ReadDirectory(std::uint64_t offset)
    {
        const auto header = ReadFromTree<IMAGE_RESOURCE_DIRECTORY>(offset);
        if (header.empty())
            return {};
        const WORD namedCount = header.front().NumberOfNamedEntries;
        return {ReadFromTree<Entry>(offset + sizeof(IMAGE_RESOURCE_DIRECTORY),
                                    namedCount + header.front().NumberOfIdEntries),
                namedCount};
    }

    /// The system looks a number up among the entries after the named ones, by the low word of each entry's name
    /// whatever its flag says, and might find any of them that has it. So there must be just one.
    Directory Descend(const Directory& directory, WORD id)
    {
        auto found = directory.entries | std::views::drop(directory.namedCount) |
                     std::views::filter([&](const Entry& entry) { return entry.Id == id; });
        const bool isUnique = std::ranges::distance(found) == 1 && found.front().DataIsDirectory;
        return isUnique ? ReadDirectory(found.front().OffsetToDirectory) : Directory();
    }

    /// The data of a resource is found by its address in the image, and must lie in the same section.
    bool IsWhole(const Entry& entry)
    {
        const auto data = ReadFromTree<IMAGE_RESOURCE_DATA_ENTRY>(entry.OffsetToData);
        if (data.empty() || data.front().OffsetToData < m_address)
            return false;
        return Slice(m_section, data.front().OffsetToData - m_address, data.front().Size).has_value();
    }

    CUfxFile& m_file;
    std::uint64_t m_fileSize;
    Bytes m_section;
    DWORD m_address = 0;      ///< Of the section in the image.
    std::uint64_t m_root = 0; ///< Counted from the start of the section.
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
