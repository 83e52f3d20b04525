#include "ui/UfxFileVersion.h"

#include "resources/ErrorIds.h"
#include "ui/UfxException.h"
#include "ui/UfxFile.h"
#include "ui/UfxParse.h"
#include "ui/UfxPath.h"
#include "ui/UfxVersionMarker.h"

namespace
{

SYSTEMTIME ToLocalTime(const FILETIME& time)
{
    FILETIME local{};
    SYSTEMTIME fields{};
    ::FileTimeToLocalFileTime(&time, &local);
    ::FileTimeToSystemTime(&local, &fields);
    return fields;
}

UfxRelease ParseLanguageVersion(std::string_view text)
{
    // The limits of a time of day, which is what a file without a version has for one.
    constexpr std::uint32_t kMaxMajor = 23;
    constexpr std::uint32_t kMaxMinor = 59;

    CUfxParse scanner(text);
    const auto major = static_cast<WORD>(scanner.ParseDecimal(UfxNumber::None, kMaxMajor));
    scanner.Expect('.');
    return {major, static_cast<WORD>(scanner.ParseDecimal(UfxNumber::None, kMaxMinor))};
}

} // namespace

CUfxFileVersion::CUfxFileVersion(CString path, CString markerNames, UfxDateAsVersion dateAsVersion)
    : m_path(std::move(path)), m_markerNames(std::move(markerNames)), m_dateAsVersion(dateAsVersion)
{
}

const UfxVersion& CUfxFileVersion::Read()
{
    if (!m_version)
        m_version = GetResource().FindFileVersion();
    if (!m_version && !m_markerNames.empty())
        ReadMarkerVersion();
    if (!m_version)
        ReadFileDate();
    return *m_version;
}

void CUfxFileVersion::ReadFileDate()
{
    if (m_lastWrite)
        return;
    if (m_dateAsVersion == UfxDateAsVersion::Refused)
        UfxThrowFileException(m_path, IDS_ERR_FILE_CORRUPT, ERROR_SUCCESS);

    CUfxFile file(m_path);
    file.Open();
    m_lastWrite = file.GetTime().lastWrite;

    const SYSTEMTIME time = ToLocalTime(*m_lastWrite);
    Complete({time.wYear, LOBYTE(time.wMonth), LOBYTE(time.wDay)}, {time.wHour, time.wMinute});
}

std::optional<CUfxFileVersion::MarkerName> CUfxFileVersion::ReadMarkerVersion()
{
    CUfxFile file(m_path);
    file.Open();

    int number = 0;
    for (const std::string_view name : Split(m_markerNames, '\t'))
    {
        ++number;
        if (FindMarker(file, name))
            return MarkerName{number, CString(name)};
    }
    return std::nullopt;
}

bool CUfxFileVersion::FindMarker(CUfxFile& file, std::string_view name)
{
    const std::optional<UfxVersionMarker> marker = UfxFindVersionMarker(file, name);
    if (marker)
    {
        m_hasMarker = true;
        Complete(marker->date, marker->version);
    }
    return marker.has_value();
}

CString CUfxFileVersion::QueryString(std::string_view key, std::string_view language)
{
    auto text = GetResource().FindString(key, language);
    if (!text)
        UfxThrowException1(IDS_ERR_FILE_READ, UfxDisplayPath(m_path, kUfxLongPath));
    return std::move(*text);
}

UfxVersionRange CUfxFileVersion::GetLanguageVersion()
{
    const UfxRelease own = Read().GetRelease();
    return {ParseLanguageVersion(QueryString("DaxoLangVersion")), own};
}

bool CUfxFileVersion::IsInRange(const UfxVersionRange& range)
{
    const UfxRelease release = Read().GetRelease();
    return range.lowest <= release && release <= range.highest;
}

int CUfxFileVersion::Compare(CUfxFileVersion& other)
{
    const UfxVersion& mine = Read();
    const UfxVersion& theirs = other.Read();
    if ((!HasOwnVersion() || !other.HasOwnVersion()) && m_lastWrite && other.m_lastWrite)
        return ::CompareFileTime(&*m_lastWrite, &*other.m_lastWrite);
    return (mine > theirs) - (mine < theirs);
}

const UfxExeType& CUfxFileVersion::GetExeType()
{
    if (!m_exeType)
        m_exeType = UfxReadExeType(m_path);
    return *m_exeType;
}

CUfxVersionResource& CUfxFileVersion::GetResource()
{
    return m_resource ? *m_resource : m_resource.emplace(m_path);
}

void CUfxFileVersion::Complete(const UfxDate& date, const UfxVersion& version)
{
    m_date = m_date.value_or(date);
    m_version = m_version.value_or(version);
}

bool CUfxFileVersion::HasOwnVersion() const
{
    return m_hasMarker || (m_resource && m_resource->Exists());
}
