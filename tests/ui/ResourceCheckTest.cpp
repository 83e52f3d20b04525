#include "ui/ResourceCheck.h"

#include "support/Executables.h"
#include "support/Files.h"
#include "ui/UfxVersionResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{

constexpr std::size_t kNewHeaderOffset = sizeof(IMAGE_DOS_HEADER);
constexpr std::size_t kTypeEntryTargetOffset = test::kLibraryResourceOffset + sizeof(IMAGE_RESOURCE_DIRECTORY) +
                                               offsetof(IMAGE_RESOURCE_DIRECTORY_ENTRY, OffsetToData);

std::string Library()
{
    return test::LibraryImage(test::VersionResource({1, 2, 3, 4}));
}

std::string WithBytes(std::string image, std::size_t offset, std::string_view bytes)
{
    return image.replace(offset, bytes.size(), bytes);
}

template <typename Value>
std::string WithValue(std::string image, std::size_t offset, Value value)
{
    return WithBytes(std::move(image), offset, AsText(BytesOf(value)));
}

bool LacksSound(std::string_view contents)
{
    CUfxFile file(test::PutFile("checked", contents));
    file.Open();
    return LacksSoundVersionResource(file);
}

TEST(ResourceCheck, PassesOnlyAnExecutableWhoseWayToTheVersionIsWhole)
{
    const std::string library = Library();
    const std::string damaged = WithValue(library, kTypeEntryTargetOffset, DWORD{0xFFFF0000});
    const struct
    {
        const char* name;
        std::string contents;
        bool lacksSound;
    } cases[] = {
        {"library", library, false},
        {"damaged resource tree", damaged, true},
        {"signature PE]", WithBytes(damaged, kNewHeaderOffset, std::string("PE]\0", 4)), true},
        {"signature PE] with a whole tree", WithBytes(library, kNewHeaderOffset, std::string("PE]\0", 4)), true},
        {"negative header offset", WithValue(library, offsetof(IMAGE_DOS_HEADER, e_lfanew), LONG{-0x1000}), true},
        {"header offset past the end", WithValue(library, offsetof(IMAGE_DOS_HEADER, e_lfanew), LONG{0x10000}), true},
        {"other header", WithBytes(library, kNewHeaderOffset, "LE"), true},
        {"no MZ", WithBytes(library, 0, "ZM"), true},
        {"text", std::string(1024, 'x'), true},
        {"empty", "", true},
    };
    for (const auto& [name, contents, lacksSound] : cases)
        EXPECT_EQ(LacksSound(contents), lacksSound) << name;
}

/// The parts of a resource tree below its root, in the order in which they are followed.
enum TreePart : std::size_t
{
    kNameDirectory,
    kLanguageDirectory,
    kDataEntry,
    kVersionData,
    kTreeParts,
};

constexpr DWORD kVersionType = 16;
constexpr DWORD kSectionSize = 0x200;
constexpr DWORD kSectionAlignment = 0x1000;
constexpr WORD kUnknownMachine = 0x7A7A;
constexpr DWORD kReadable = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ;
constexpr DWORD kUnreadable = IMAGE_SCN_CNT_INITIALIZED_DATA;

/// A second way through the tree, which the system's reader may take in place of the way to the version.
enum class Decoy
{
    kNone,
    kFlaggedTypeEntry,  ///< The root's first entry: the type of versions, with the flag of a name.
    kFlaggedNameEntry,  ///< Likewise the first entry of the directory of names, for the version's name.
    kNamedTypeEntry,    ///< A named type before the types by number, its name's offset with the low word 16.
    kRootBeforeRawData, ///< A tree in the 128 bytes of the file before the first section's raw data, which then begins
                        ///< off the 512-byte grid.
};

/// The headers and two sections of 512 bytes of a 1,536-byte DLL. The root of the resource tree begins the first
/// section; each other part of the tree has its own place in the section given for it. A decoy ends in a data entry
/// that gives the address `decoyData`.
struct TwoSections
{
    WORD machine = IMAGE_FILE_MACHINE_AMD64;
    std::array<int, kTreeParts> sectionOf{};
    std::array<DWORD, 2> characteristics = {kReadable, kReadable};
    std::array<DWORD, 2> rawSize = {kSectionSize, kSectionSize};
    DWORD secondAddress = 2 * kSectionAlignment;
    DWORD directorySize = kSectionSize;
    Decoy decoy = Decoy::kNone;
    DWORD decoyData = 0;
    DWORD sectionAlignment = kSectionAlignment; ///< Below a page, the loader maps the file as it lies;
                                                ///< `secondAddress` must then be the second section's place in it.
};

/// How far the first section's raw data begins after its 512-byte place for a decoy before it.
constexpr DWORD RawDataShift(const TwoSections& layout)
{
    return layout.decoy == Decoy::kRootBeforeRawData ? 0x80 : 0;
}

constexpr DWORD kPageSize = 0x1000;
constexpr DWORD kFlatAlignment = 0x80;

constexpr bool IsFlat(const TwoSections& layout)
{
    return layout.sectionAlignment < kPageSize;
}

/// Where the root lies in the image.
constexpr DWORD FirstAddress(const TwoSections& layout)
{
    return IsFlat(layout) ? kSectionSize + RawDataShift(layout) : layout.sectionAlignment;
}

template <typename NtHeaders>
std::string TwoSectionHeaders(const TwoSections& layout, WORD magic)
{
    NtHeaders nt = {.Signature = IMAGE_NT_SIGNATURE};
    nt.FileHeader = {.Machine = layout.machine,
                     .NumberOfSections = 2,
                     .SizeOfOptionalHeader = sizeof(nt.OptionalHeader),
                     .Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_DLL};
    nt.OptionalHeader = {.Magic = magic,
                         .ImageBase = 0x10000000,
                         .SectionAlignment = layout.sectionAlignment,
                         .FileAlignment = IsFlat(layout) ? layout.sectionAlignment : kSectionSize,
                         .MajorSubsystemVersion = 5,
                         .SizeOfImage = layout.secondAddress + std::max(layout.sectionAlignment, kSectionAlignment),
                         .SizeOfHeaders = kSectionSize,
                         .Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI,
                         .NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES};
    nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE] = {FirstAddress(layout),
                                                                       layout.directorySize - RawDataShift(layout)};

    const IMAGE_DOS_HEADER dos = {
        .e_magic = IMAGE_DOS_SIGNATURE, .e_lfarlc = sizeof(IMAGE_DOS_HEADER), .e_lfanew = sizeof(IMAGE_DOS_HEADER)};
    std::string headers = std::string(AsText(BytesOf(dos))) + std::string(AsText(BytesOf(nt)));
    for (const DWORD index : {0U, 1U})
    {
        const DWORD shift = index == 0 ? RawDataShift(layout) : 0;
        const IMAGE_SECTION_HEADER section = {.Name = ".rsrc",
                                              .Misc = {layout.rawSize[index] - shift},
                                              .VirtualAddress =
                                                  index == 0 ? FirstAddress(layout) : layout.secondAddress,
                                              .SizeOfRawData = layout.rawSize[index] - shift,
                                              .PointerToRawData = (index + 1) * kSectionSize + shift,
                                              .Characteristics = layout.characteristics[index]};
        headers += AsText(BytesOf(section));
    }
    headers.resize(kSectionSize);
    return headers;
}

/// Holds the version 1.2.3.4.
std::string TwoSectionImage(const TwoSections& layout)
{
    constexpr std::array<DWORD, kTreeParts> kPlaces = {0x20, 0x40, 0x60, 0x80};
    constexpr DWORD kPartSize = 0x20;
    constexpr DWORD kDecoyPlace = 0x120; ///< Behind the version's bytes.
    constexpr DWORD kLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
    constexpr DWORD kDirectory = IMAGE_RESOURCE_DATA_IS_DIRECTORY;
    const std::string data = test::VersionResource({1, 2, 3, 4});
    std::array<std::string, 2> sections = {std::string(kSectionSize, '\0'), std::string(kSectionSize, '\0')};

    const auto addressOf = [&](TreePart part) {
        return (layout.sectionOf[part] == 0 ? FirstAddress(layout) : layout.secondAddress) + kPlaces[part];
    };
    const auto targetOf = [&](TreePart part) {
        return (addressOf(part) - FirstAddress(layout)) | (part == kDataEntry ? 0 : kDirectory);
    };
    // `offset` counts from the section's 512-byte place in the file.
    const auto putRaw = [&](int section, std::size_t offset, std::string_view bytes) {
        sections[section].replace(offset, bytes.size(), bytes);
    };
    const auto put = [&](int section, std::size_t offset, std::string_view bytes) {
        putRaw(section, offset + (section == 0 ? RawDataShift(layout) : 0), bytes);
    };
    using Entries = std::vector<std::pair<DWORD, DWORD>>; ///< The name and the target of each entry.
    const auto directory = [](const Entries& entries, WORD namedCount = 0) {
        const IMAGE_RESOURCE_DIRECTORY header = {.NumberOfNamedEntries = namedCount,
                                                 .NumberOfIdEntries = static_cast<WORD>(entries.size() - namedCount)};
        std::string bytes(AsText(BytesOf(header)));
        for (const auto& [name, target] : entries)
            bytes += std::string(AsText(BytesOf(name))) + std::string(AsText(BytesOf(target)));
        return bytes;
    };

    Entries types = {{kVersionType, targetOf(kNameDirectory)}};
    Entries names = {{VS_VERSION_INFO, targetOf(kLanguageDirectory)}};
    // The decoy's directories, from `decoyPlace` on; its targets count from where its reader finds the root.
    std::vector<DWORD> decoyIds;
    DWORD decoyPlace = kDecoyPlace;
    switch (layout.decoy)
    {
    case Decoy::kNone:
        break;
    case Decoy::kFlaggedTypeEntry:
    case Decoy::kNamedTypeEntry:
        types.insert(types.begin(), {IMAGE_RESOURCE_NAME_IS_STRING | kVersionType, kDecoyPlace | kDirectory});
        decoyIds = {VS_VERSION_INFO, kLanguage};
        break;
    case Decoy::kFlaggedNameEntry:
        names.insert(names.begin(), {IMAGE_RESOURCE_NAME_IS_STRING | VS_VERSION_INFO, kDecoyPlace | kDirectory});
        decoyIds = {kLanguage};
        break;
    case Decoy::kRootBeforeRawData:
        decoyPlace = 0;
        decoyIds = {kVersionType, VS_VERSION_INFO, kLanguage};
        break;
    }
    for (std::size_t index = 0; index < decoyIds.size(); ++index, decoyPlace += kPartSize)
    {
        const DWORD flag = index + 1 < decoyIds.size() ? kDirectory : 0;
        putRaw(0, decoyPlace, directory({{decoyIds[index], (decoyPlace + kPartSize) | flag}}));
    }
    if (!decoyIds.empty())
        putRaw(0, decoyPlace,
               AsText(BytesOf(IMAGE_RESOURCE_DATA_ENTRY{layout.decoyData, static_cast<DWORD>(data.size())})));

    put(0, 0, directory(types, layout.decoy == Decoy::kNamedTypeEntry ? 1 : 0));
    put(layout.sectionOf[kNameDirectory], kPlaces[kNameDirectory], directory(names));
    put(layout.sectionOf[kLanguageDirectory], kPlaces[kLanguageDirectory],
        directory({{kLanguage, targetOf(kDataEntry)}}));
    const IMAGE_RESOURCE_DATA_ENTRY entry = {addressOf(kVersionData), static_cast<DWORD>(data.size())};
    put(layout.sectionOf[kDataEntry], kPlaces[kDataEntry], AsText(BytesOf(entry)));
    put(layout.sectionOf[kVersionData], kPlaces[kVersionData], data);

    const bool is64Bit = layout.machine != IMAGE_FILE_MACHINE_I386;
    return (is64Bit ? TwoSectionHeaders<IMAGE_NT_HEADERS64>(layout, IMAGE_NT_OPTIONAL_HDR64_MAGIC)
                    : TwoSectionHeaders<IMAGE_NT_HEADERS32>(layout, IMAGE_NT_OPTIONAL_HDR32_MAGIC)) +
           sections[0] + sections[1];
}

// Where the loader refuses an image (another machine, a section past the end of the file), the system's reader sees
// only the root's section; in a mapped image, it crashes on any part of the way that lies in a section without read
// access. The lookup of a number may take any entry with its low word, and the loader maps a section from its raw
// data's offset rounded down to 512 bytes, unless the image is aligned below a page. The check holds an image aligned
// above a page but not on one to the grid too: Wine's reader takes one at 0x1800 off the grid soundly, but that is no
// rule that the check follows, so it is stricter there than that reader, by choice.
TEST(ResourceCheck, PassesOnlyATreeThatTheRootsReadableSectionHoldsWhole)
{
    constexpr std::array<int, kTreeParts> kNameOutside = {1, 0, 0, 0};
    constexpr std::array<int, kTreeParts> kLanguageOutside = {0, 1, 0, 0};
    constexpr std::array<int, kTreeParts> kEntryOutside = {0, 0, 1, 0};
    constexpr std::array<int, kTreeParts> kDataOutside = {0, 0, 0, 1};
    constexpr std::array<DWORD, 2> kSecondUnreadable = {kReadable, kUnreadable};
    constexpr std::array<DWORD, 2> kSecondPastTheEnd = {kSectionSize, 2 * kSectionSize};
    constexpr std::optional<UfxVersion> kVersion = UfxVersion{1, 2, 3, 4};
    constexpr DWORD kOutsideTheImage = 0x40000000;
    constexpr DWORD kOddAlignment = 0x1800;
    const struct
    {
        const char* name;
        TwoSections layout;
        std::optional<UfxVersion> version;
    } cases[] = {
        {"64-bit", {}, kVersion},
        {"32-bit", {.machine = IMAGE_FILE_MACHINE_I386}, kVersion},
        {"unknown machine", {.machine = kUnknownMachine}, kVersion},
        {"data in a readable second section", {.sectionOf = kDataOutside}, std::nullopt},
        {"32-bit, name directory outside", {IMAGE_FILE_MACHINE_I386, kNameOutside}, std::nullopt},
        {"32-bit, language directory outside", {IMAGE_FILE_MACHINE_I386, kLanguageOutside}, std::nullopt},
        {"32-bit, data entry outside", {IMAGE_FILE_MACHINE_I386, kEntryOutside}, std::nullopt},
        {"unknown machine, name directory outside", {kUnknownMachine, kNameOutside}, std::nullopt},
        {"unknown machine, data entry outside", {kUnknownMachine, kEntryOutside}, std::nullopt},
        {"second section past the end, name directory in it",
         {.sectionOf = kNameOutside, .rawSize = kSecondPastTheEnd},
         std::nullopt},
        {"second section past the end, data entry in it",
         {.sectionOf = kEntryOutside, .rawSize = kSecondPastTheEnd},
         std::nullopt},
        {"data entry in an unreadable section",
         {.sectionOf = kEntryOutside, .characteristics = kSecondUnreadable},
         std::nullopt},
        {"data in an unreadable section",
         {.sectionOf = kDataOutside, .characteristics = kSecondUnreadable},
         std::nullopt},
        {"unreadable root section", {.characteristics = {kUnreadable, kReadable}}, std::nullopt},
        {"root section past the end", {.rawSize = {3 * kSectionSize, kSectionSize}}, std::nullopt},
        {"unreadable section over the root's",
         {.characteristics = kSecondUnreadable, .secondAddress = kSectionAlignment},
         std::nullopt},
        {"type entry with a name's flag to data in an unreadable section",
         {.characteristics = kSecondUnreadable, .decoy = Decoy::kFlaggedTypeEntry, .decoyData = 2 * kSectionAlignment},
         std::nullopt},
        {"type entry with a name's flag to data outside the image",
         {.decoy = Decoy::kFlaggedTypeEntry, .decoyData = kOutsideTheImage},
         std::nullopt},
        {"named type with the low word 16 to data outside the image",
         {.decoy = Decoy::kNamedTypeEntry, .decoyData = kOutsideTheImage},
         kVersion},
        {"name entry with a name's flag to data outside the image",
         {.decoy = Decoy::kFlaggedNameEntry, .decoyData = kOutsideTheImage},
         std::nullopt},
        {"raw data off the 512-byte grid, data outside the image from the grid",
         {.decoy = Decoy::kRootBeforeRawData, .decoyData = kOutsideTheImage},
         std::nullopt},
        {"aligned below a page, raw data off the 512-byte grid",
         {.secondAddress = 2 * kSectionSize,
          .decoy = Decoy::kRootBeforeRawData,
          .decoyData = kOutsideTheImage,
          .sectionAlignment = kFlatAlignment},
         kVersion},
        {"aligned above a page but not on one, raw data off the 512-byte grid",
         {.secondAddress = 2 * kOddAlignment,
          .decoy = Decoy::kRootBeforeRawData,
          .decoyData = kOutsideTheImage,
          .sectionAlignment = kOddAlignment},
         std::nullopt},
    };
    for (const auto& [name, layout, version] : cases)
    {
        const std::string image = TwoSectionImage(layout);
        ASSERT_EQ(image.size(), 1536U) << name;
        EXPECT_EQ(LacksSound(image), !version) << name;
        EXPECT_EQ(CUfxVersionResource(test::PutFile("checked", image).c_str()).FindFileVersion(), version) << name;
    }
}

} // namespace
