#include "support/Executables.h"

#include "framework/Bytes.h"

#include <stdexcept>

namespace test
{

namespace
{

constexpr DWORD kFileAlignment = 0x200;
constexpr DWORD kSectionAlignment = 0x1000;
constexpr WORD kVersionResourceType = 16;

template <typename... Records>
std::string Pack(const Records&... records)
{
    return (std::string(AsText(BytesOf(records))) + ...);
}

std::string Padded(std::string bytes, std::size_t alignment)
{
    bytes.resize((bytes.size() + alignment - 1) / alignment * alignment);
    return bytes;
}

std::string Wide(const std::string& text)
{
    std::string bytes;
    for (const char character : text + '\0')
        bytes += {character, '\0'};
    return bytes;
}

/// One node of a version resource. The length of a text is counted in characters, that of other values in bytes.
std::string Node(const std::string& key, const std::string& value, bool isText, const std::string& children = {})
{
    const auto valueLength = static_cast<WORD>(isText ? value.size() / sizeof(WCHAR) : value.size());
    const std::string head = Padded(Pack(WORD{}, valueLength, WORD{isText}) + Wide(key), sizeof(DWORD));
    std::string node = head + value + children;
    node.replace(0, sizeof(WORD), Pack(static_cast<WORD>(node.size())));
    return Padded(node, sizeof(DWORD));
}

/// Three directories (type, name, language) of one entry each lead to the one resource.
std::string ResourceSection(const std::string& versionResource)
{
    constexpr std::array<DWORD, 3> kIds = {kVersionResourceType, VS_VERSION_INFO,
                                           MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT)};
    constexpr DWORD kDirectorySize = sizeof(IMAGE_RESOURCE_DIRECTORY) + sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY);

    std::string section;
    for (const DWORD id : kIds)
    {
        const auto next = static_cast<DWORD>(section.size() + kDirectorySize);
        const DWORD target = id == kIds.back() ? next : next | IMAGE_RESOURCE_DATA_IS_DIRECTORY;
        section += Pack(IMAGE_RESOURCE_DIRECTORY{.NumberOfIdEntries = 1}, id, target);
    }
    static_assert(kLibraryDataEntryOffset == kLibraryResourceOffset + kIds.size() * kDirectorySize);
    const auto address = static_cast<DWORD>(kSectionAlignment + section.size() + sizeof(IMAGE_RESOURCE_DATA_ENTRY));
    return section + Pack(IMAGE_RESOURCE_DATA_ENTRY{address, static_cast<DWORD>(versionResource.size())}) +
           versionResource;
}

template <typename NtHeaders>
std::string Headers(WORD machine, WORD magic, DWORD sectionSize, bool hasResources)
{
    NtHeaders nt = {.Signature = IMAGE_NT_SIGNATURE};
    nt.FileHeader = {.Machine = machine,
                     .NumberOfSections = 1,
                     .SizeOfOptionalHeader = sizeof(nt.OptionalHeader),
                     .Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_DLL};
    nt.OptionalHeader = {.Magic = magic,
                         .ImageBase = 0x10000000,
                         .SectionAlignment = kSectionAlignment,
                         .FileAlignment = kFileAlignment,
                         .MajorSubsystemVersion = 5,
                         .SizeOfImage = kSectionAlignment * (2 + sectionSize / kSectionAlignment),
                         .SizeOfHeaders = kFileAlignment,
                         .Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI,
                         .NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES};
    if (hasResources)
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE] = {kSectionAlignment, sectionSize};

    const IMAGE_DOS_HEADER dos = {
        .e_magic = IMAGE_DOS_SIGNATURE, .e_lfarlc = sizeof(IMAGE_DOS_HEADER), .e_lfanew = sizeof(IMAGE_DOS_HEADER)};
    const IMAGE_SECTION_HEADER section = {.Name = ".rsrc",
                                          .Misc = {sectionSize},
                                          .VirtualAddress = kSectionAlignment,
                                          .SizeOfRawData = sectionSize,
                                          .PointerToRawData = kFileAlignment,
                                          .Characteristics = IMAGE_SCN_CNT_INITIALIZED_DATA | IMAGE_SCN_MEM_READ};
    return Padded(Pack(dos, nt, section), kFileAlignment);
}

} // namespace

std::string VersionResource(std::array<WORD, 4> version, const std::map<std::string, std::string>& strings)
{
    const auto [major, minor, build, revision] = version;
    const VS_FIXEDFILEINFO fixed = {.dwSignature = static_cast<DWORD>(VS_FFI_SIGNATURE),
                                    .dwStrucVersion = VS_FFI_STRUCVERSION,
                                    .dwFileVersionMS = static_cast<DWORD>(MAKELONG(minor, major)),
                                    .dwFileVersionLS = static_cast<DWORD>(MAKELONG(revision, build))};
    std::string table;
    for (const auto& [key, text] : strings)
        table += Node(key, Wide(text), true);
    return Node("VS_VERSION_INFO", Pack(fixed), false,
                Node("StringFileInfo", {}, true, Node("040904E4", {}, true, table)));
}

std::string LibraryImage(const std::string& versionResource, WORD machine)
{
    static_assert(kLibraryResourceOffset == kFileAlignment);
    const std::string section = Padded(ResourceSection(versionResource), kFileAlignment);
    const auto size = static_cast<DWORD>(section.size());
    const bool hasResources = !versionResource.empty();
    if (machine == IMAGE_FILE_MACHINE_AMD64 || machine == IMAGE_FILE_MACHINE_IA64)
        return Headers<IMAGE_NT_HEADERS64>(machine, IMAGE_NT_OPTIONAL_HDR64_MAGIC, size, hasResources) + section;
    return Headers<IMAGE_NT_HEADERS32>(machine, IMAGE_NT_OPTIONAL_HDR32_MAGIC, size, hasResources) + section;
}

std::string VersionMarker(std::string_view name, std::array<WORD, 4> version)
{
    // The year of its century, the month and the day.
    constexpr std::array<BYTE, 3> kDate = {5, 11, 14};
    const auto [major, minor, build, revision] = version;
    if (major > MAXBYTE || minor > MAXBYTE)
        throw std::invalid_argument("a version marker holds major and minor in a byte each");
    return "\xF0" + std::string(name) + "\x0F" + Pack(kDate, LOBYTE(major), LOBYTE(minor), BYTE{}, revision, build);
}

std::optional<std::array<WORD, 4>> SystemVersion(const std::string& path)
{
    DWORD unused = 0;
    std::string block(::GetFileVersionInfoSizeA(path.c_str(), &unused), '\0');
    void* fixed = nullptr;
    UINT size = 0;
    if (block.empty() || !::GetFileVersionInfoA(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()) ||
        !::VerQueryValueA(block.data(), "\\", &fixed, &size) || size != sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    const auto& info = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
    return std::array{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS), HIWORD(info.dwFileVersionLS),
                      LOWORD(info.dwFileVersionLS)};
}

} // namespace test
