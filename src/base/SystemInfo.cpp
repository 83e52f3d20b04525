/*
 * Answers questions about a Windows release and puts its name into words. BuildWindowsVersionText
 * first picks the family by platform; an NT text is then joined from product, edition, service
 * pack and build. Where the version record has no product type, the edition comes from the
 * registry, and a failed lookup there travels up as nullopt. An empty text, by contrast, stands
 * for a platform or a Windows 95 family release that has no name here. Default-constructed
 * SystemInfo objects share one record, which also keeps the finished text.
 */
#include "base/SystemInfo.h"

#include "framework/Registry.h"

#include <array>
#include <utility>

namespace dxs
{
namespace
{

constexpr DWORD kNt4Major = 4;
constexpr BYTE kProductTypeNotTold = 0;

char ReadSeparator(const char* name, char fallback)
{
    // Room for a second character, which is all that is needed to see that there is more than one.
    std::array<char, 3> value{};
    // The count leaves out the NUL: a missing entry gives 0, "," gives 1, and anything longer is
    // cut to 2, so only 1 is accepted.
    const DWORD length = ::GetProfileStringA("intl", name, "", value.data(), static_cast<DWORD>(value.size()));
    return length == 1 ? value.front() : fallback;
}

const char* NtProductName(const WindowsVersion& version)
{
    const bool workstation = version.productType == VER_NT_WORKSTATION;
    switch (version.Packed())
    {
    case kWindowsVista:
        return workstation ? "Microsoft Windows Vista " : "Windows Server \"Longhorn\" ";
    case kWindowsServer2003:
        // The 64-bit Windows XP has the same number 5.2 as Windows Server 2003; only the product
        // type and the processor tell them apart.
        return workstation && version.is64Bit ? "Microsoft Windows XP x64 Edition " : "Microsoft Windows Server 2003, ";
    case kWindowsXp:
        return "Microsoft Windows XP ";
    case kWindows2000:
        return "Microsoft Windows 2000 ";
    default:
        // An unlisted release above major 4 gets no product name, so its text begins with the
        // edition.
        return version.major <= kNt4Major ? "Microsoft Windows NT " : "";
    }
}

const char* WorkstationEdition(const WindowsVersion& version)
{
    if (version.major == kNt4Major)
        return "Workstation 4.0 ";
    return (version.suiteMask & VER_SUITE_PERSONAL) != 0 ? "Home Edition " : "Professional ";
}

const char* ServerEdition(const WindowsVersion& version)
{
    const bool datacenter = (version.suiteMask & VER_SUITE_DATACENTER) != 0;
    const bool enterprise = (version.suiteMask & VER_SUITE_ENTERPRISE) != 0;
    switch (version.Packed())
    {
    case kWindowsServer2003:
        // The order decides when both bits are set: the larger edition, Datacenter, wins.
        if (datacenter)
            return "Datacenter Edition ";
        if (enterprise)
            return "Enterprise Edition ";
        return version.suiteMask == VER_SUITE_BLADE ? "Web Edition " : "Standard Edition ";
    case kWindows2000:
        if (datacenter)
            return "Datacenter Server ";
        return enterprise ? "Advanced Server " : "Server ";
    default:
        return enterprise ? "Server 4.0, Enterprise Edition " : "Server 4.0 ";
    }
}

// Finds the edition by the ProductType value in the registry, for records whose productType is 0.
// Gives nullopt when the key or the value cannot be read, or the value has more than 80 bytes.
std::optional<StringBase> RegisteredEdition(const WindowsVersion& version)
{
    constexpr std::size_t kMaxTypeSize = 80;
    constexpr auto kEditions = std::to_array<std::pair<const char*, const char*>>({
        {"WINNT", "Workstation "},
        {"LANMANNT", "Server "},
        {"SERVERNT", "Advanced Server "},
    });

    const auto key =
        registry::OpenKey(HKEY_LOCAL_MACHINE, R"(SYSTEM\CurrentControlSet\Control\ProductOptions)", KEY_QUERY_VALUE);
    if (!key)
        return std::nullopt;
    const registry::Value value = registry::ReadValue(key.Get(), "ProductType");
    if (!value || value.data.size() > kMaxTypeSize)
        return std::nullopt;

    StringBase text;
    for (const auto& [type, edition] : kEditions)
    {
        if (EqualsNoCase(TerminatedText(value.data), type))
            text = edition;
    }
    // Adds the number that the fixed edition texts of NT 4 already contain: "WINNT" on 4.0 gives
    // "Workstation 4.0 ". A type missing from the table leaves the number alone, "4.0 ".
    text.AppendFormat("%lu.%lu ", version.major, version.minor);
    return text;
}

std::optional<StringBase> NtEdition(const WindowsVersion& version)
{
    switch (version.productType)
    {
    case kProductTypeNotTold:
        return RegisteredEdition(version);
    case VER_NT_WORKSTATION:
        return WorkstationEdition(version);
    case VER_NT_SERVER:
        return ServerEdition(version);
    default:
        return "";
    }
}

StringBase NtServicePack(const WindowsVersion& version)
{
    // Service Pack 6a of Windows NT 4 calls itself 6 and is known only by this hotfix.
    constexpr const char* kHotfixKey = R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\Hotfix\Q246009)";

    // The tests run from left to right, so the registry is opened only for NT 4 with Service Pack
    // 6. That the key can be opened is enough; none of its values is read.
    if (version.major == kNt4Major && EqualsNoCase(version.servicePack, "Service Pack 6") &&
        registry::OpenKey(HKEY_LOCAL_MACHINE, kHotfixKey, KEY_QUERY_VALUE))
        return "Service Pack 6a";
    return version.servicePack;
}

std::optional<StringBase> NtText(const WindowsVersion& version)
{
    const std::optional<StringBase> edition = NtEdition(version);
    if (!edition)
        return std::nullopt;
    // Product and edition bring their own trailing blank, while the service pack has none, so the
    // format adds one before the bracket. For NT 4 the parts "Microsoft Windows NT ", "Workstation
    // 4.0 " and "Service Pack 6a" join into "Microsoft Windows NT Workstation 4.0 Service Pack 6a
    // (Build 1381)".
    return Printf("%s%s%s (Build %u)\n", NtProductName(version), *edition, NtServicePack(version), version.build);
}

const char* Win9xText(const WindowsVersion& version)
{
    // The letter stands behind a blank, as in " B", hence index 1. A shorter text gives NUL, which
    // matches no letter, so the plain release name is chosen.
    const char release = version.servicePack.size() > 1 ? version.servicePack[1] : '\0';
    switch (version.Packed())
    {
    case kWindows95:
        return release == 'B' || release == 'C' ? "Microsoft Windows 95 OSR2 " : "Microsoft Windows 95 ";
    case kWindows98:
        return release == 'A' ? "Microsoft Windows 98 SE " : "Microsoft Windows 98 ";
    case kWindowsMe:
        return "Microsoft Windows Millennium Edition\n";
    default:
        return "";
    }
}

} // namespace

const std::shared_ptr<const SystemInfoImpl>& SystemInfoImpl::Instance()
{
    static const std::shared_ptr<const SystemInfoImpl> running = Init();
    return running;
}

std::shared_ptr<const SystemInfoImpl> SystemInfoImpl::Init()
{
    return std::make_shared<const SystemInfoImpl>(WindowsVersion::Query());
}

const std::optional<StringBase>& SystemInfoImpl::GetWindowsVersionText() const
{
    // Held over both the test and the build, so that two threads sharing the record do not fill
    // m_versionText at the same time.
    const std::lock_guard lock(m_textGuard);
    if (!m_versionText)
        m_versionText = SystemInfo::BuildWindowsVersionText(m_version);
    return m_versionText;
}

SystemInfo::SystemInfo() : m_record(SystemInfoImpl::Instance()) {}

// Makes a record of its own, so its text is kept apart from that of the running Windows.
SystemInfo::SystemInfo(WindowsVersion version) : m_record(std::make_shared<const SystemInfoImpl>(std::move(version))) {}

bool SystemInfo::IsNT() const
{
    return GetVersion().platform == VER_PLATFORM_WIN32_NT;
}

bool SystemInfo::IsNT5OrLater() const
{
    // The platform has to be tested as well, because Packed() alone does not tell the families
    // apart: NT 4.0 and Windows 95 both give 0x0400.
    return IsNT() && GetVersion().Packed() >= kWindows2000;
}

bool SystemInfo::IsWin9x() const
{
    // A record that Windows did not fill has platform Win32s and packs to 0, so it counts neither
    // as NT nor as Windows 9x.
    return !IsNT() && GetVersion().Packed() >= kWindows95;
}

bool SystemInfo::IsWin98OrLater() const
{
    // Me is 4.90, packed 0x045A, and so lies above 98 with 0x040A. Without the platform test
    // Windows 2000, 0x0500, would pass too.
    return !IsNT() && GetVersion().Packed() >= kWindows98;
}

const std::optional<StringBase>& SystemInfo::GetWindowsVersionText() const
{
    return m_record->GetWindowsVersionText();
}

std::optional<StringBase> SystemInfo::BuildWindowsVersionText(const WindowsVersion& version)
{
    // Has to come before the switch: an unknown record keeps the default platform and would
    // otherwise be reported as Win32s.
    if (!version.known)
        return std::nullopt;

    switch (version.platform)
    {
    case VER_PLATFORM_WIN32_NT:
        return NtText(version);
    case VER_PLATFORM_WIN32_WINDOWS:
        return Win9xText(version);
    case VER_PLATFORM_WIN32s:
        return "Microsoft Win32s\n";
    default:
        return "";
    }
}

NumberFormat SystemInfo::GetNumberFormat()
{
    static const NumberFormat format = LoadSeparators();
    return format;
}

NumberFormat SystemInfo::LoadSeparators()
{
    constexpr NumberFormat kDefault;
    // Each separator falls back by itself: a two-character sDecimal gives '.', while a valid
    // sThousand is still used.
    return {ReadSeparator("sDecimal", kDefault.decimalSeparator),
            ReadSeparator("sThousand", kDefault.thousandsSeparator)};
}

bool SystemInfo::AreFileApisAnsi()
{
    return ::AreFileApisANSI() != FALSE;
}

std::uint32_t SystemInfo::GetLastError()
{
    return ::GetLastError();
}

} // namespace dxs
