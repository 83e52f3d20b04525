#include "base/formats/DaxoCtrlFile.h"

#include "base/File.h"
#include "base/Parsing.h"
#include "base/settings/RefusedWrite.h"
#include "resources/BaseIds.h"
#include "resources/ErrorIds.h"

#include <tuple>

namespace dxs
{
namespace
{

constexpr char kHeaderSection[] = "DAXO-SYSTEMS Control File";
constexpr char kGuidKey[] = "Guid";
constexpr char kVersionKey[] = "Version";
// The text is written under one name and read under another, so it is never checked in a file of our own.
constexpr char kDescriptionKey[] = "Description";
constexpr char kSpecificationKey[] = "Specification";
constexpr std::string_view kLineEnd = "\r\n";

StringBase HeaderLine(const StringBase& key, const StringBase& value)
{
    return key + '=' + value;
}

GUID ParseGuid(const StringBase& value)
{
    try
    {
        Parsing parsing(value.c_str());
        const GUID guid = parsing.ScanGuid(ScanFlags::Braces);
        parsing.ExpectEndOfLine(ScanFlags::SkipBlanks);
        return guid;
    }
    catch (const Exception&)
    {
        throw Exception(IDS_ERR_FILE_CORRUPT, " (invalid file type GUID)");
    }
}

FormatVersion ParseVersion(const StringBase& value)
{
    Parsing parsing(value.c_str());
    const auto scanPart = [&] { return static_cast<std::uint16_t>(parsing.ScanDecimal(ScanFlags::None, UINT16_MAX)); };
    try
    {
        FormatVersion version{.major = scanPart()};
        if (parsing.SkipChar('.'))
            version.minor = scanPart();
        parsing.ExpectEndOfLine(ScanFlags::SkipBlanks);
        return version;
    }
    catch (Exception& error)
    {
        error.SetLocation({});
        throw;
    }
}

/// Leaves no byte of an existing file, even of one that may be written but not deleted.
void DiscardFile(const FileString& name)
{
    File file(name);
    if (name.FileExists() && !file.Delete())
        file.Open(FileMode::Write | FileMode::Truncate);
}

bool NamesTheFileAlready(ErrorCode code)
{
    return code == IDS_ERR_FILE_NOT_FOUND || code == IDS_ERR_FOLDER_NOT_FOUND || code == IDS_ERR_ACCESS_DENIED;
}

void TranslateCode(Exception& error, DWORD systemError)
{
    constexpr std::size_t kShownParameter = 0;
    constexpr std::size_t kDataParameter = 2;
    const auto become = [&](ErrorCode code, const StringBase& shown) {
        error.SetCode(code);
        error.SetParameter(kShownParameter, shown);
    };

    switch (error.GetCode())
    {
    case IDS_ERR_REG_ACCESS:
        become(IDS_ERR_ITEM_ACCESS, std::to_string(systemError));
        break;
    case IDS_ERR_REG_BAD_DATA:
        become(IDS_ERR_ITEM_BAD_DATA, error.GetParameter(kDataParameter));
        break;
    case IDS_ERR_REG_OUT_OF_RANGE:
        become(IDS_ERR_OUT_OF_RANGE, error.GetParameter(kDataParameter));
        break;
    case IDS_ERR_REG_VALUE_NOT_FOUND:
    case IDS_ERR_REG_KEY_NOT_FOUND:
        error.SetCode(IDS_ERR_ITEM_NOT_FOUND);
        break;
    default:
        break;
    }
}

} // namespace

DaxoCtrlFile::DaxoCtrlFile(const FileTypeDescriptor& descriptor) : m_descriptor(descriptor)
{
    m_settings.SetWriteDefaults(false);
    m_settings.SetMode(ProfilingMode::Machine);
}

DaxoCtrlFile::~DaxoCtrlFile()
{
    // Each write has reported its own failure; this only empties the system's cache.
    std::ignore = m_settings.Flush();
}

void DaxoCtrlFile::Create(const FileString& name)
{
    if (!name.empty())
        m_fileName = name;
    DiscardFile(m_fileName);
    m_settings.SetFile(m_fileName);
    WriteHeader();
}

StringBase DaxoCtrlFile::SectionLine(const StringBase& name)
{
    return '[' + name + ']' + StringBase(kLineEnd);
}

void DaxoCtrlFile::CreateWithSections(const FileString& name, const std::function<void(File&)>& writeSections)
{
    if (!name.empty())
        m_fileName = name;

    // The bytes that the private-profile functions would write.
    StringBase header = SectionLine(kHeaderSection);
    for (const StringBase& line : HeaderLines())
        header.append(line).append(kLineEnd);

    DiscardFile(m_fileName);
    File file(m_fileName);
    file.Create(FileMode::Write);
    file.Write(header.data(), header.size());
    writeSections(file);
    file.Close();
}

void DaxoCtrlFile::ReadHeader()
{
    m_fileType.reset();
    m_specification.clear();

    m_settings.SetSection(kHeaderSection);
    if (!m_settings.HasSection())
        throw Exception(IDS_ERR_REG_KEY_NOT_FOUND, kHeaderSection);

    HandleHeaderKey(HeaderKey::Guid, kGuidKey);
    HandleHeaderKey(HeaderKey::Specification, kSpecificationKey);
    HandleHeaderKey(HeaderKey::Version, kVersionKey);

    if (!m_fileType && m_descriptor.RequiresGuid())
        throw Exception(IDS_ERR_FILE_CORRUPT, " (no file type GUID specified)");
}

void DaxoCtrlFile::TranslateError(Exception& error, const StringBase& valueName)
{
    const auto* refusal = dynamic_cast<const RefusedWrite*>(&error);
    const DWORD systemError = refusal ? refusal->GetSystemError() : ::GetLastError();
    if (NamesTheFileAlready(error.GetCode()))
        return;

    const bool isAboutSection = error.GetCode() == IDS_ERR_REG_KEY_NOT_FOUND;
    error.SetLocation(DescribeLocation(isAboutSection ? StringBase::Empty() : valueName));
    TranslateCode(error, systemError);
}

void DaxoCtrlFile::HandleHeaderKey(HeaderKey key, const StringBase& keyName)
{
    const StringBase value = ReadHeaderValue(keyName);
    if (value.empty())
        return;

    switch (key)
    {
    case HeaderKey::Guid:
        HandleGuid(value);
        break;
    case HeaderKey::Specification:
        HandleSpecification(value);
        break;
    case HeaderKey::Version:
        m_descriptor.CheckVersion(ParseVersion(value));
        break;
    }
}

void DaxoCtrlFile::WriteHeader()
{
    m_settings.SetSection(kHeaderSection);
    try
    {
        m_settings.WriteSectionLines(HeaderLines());
    }
    catch (Exception& error)
    {
        TranslateError(error);
        throw;
    }
}

StringList DaxoCtrlFile::HeaderLines() const
{
    StringList lines;
    if (m_descriptor.fileType)
        lines.push_back(HeaderLine(kGuidKey, GuidToText(*m_descriptor.fileType, /*braces=*/true)));
    if (!m_descriptor.text.empty())
        lines.push_back(HeaderLine(kDescriptionKey, m_descriptor.text));
    if (m_descriptor.version.major != 0)
        lines.push_back(HeaderLine(kVersionKey, VersionToText(m_descriptor.version)));
    return lines;
}

void DaxoCtrlFile::HandleGuid(const StringBase& value)
{
    const GUID guid = ParseGuid(value);
    m_fileType = guid;
    if (!m_descriptor.AcceptsGuid(guid))
        throw Exception(IDS_ERR_FILE_CORRUPT, " (bad file type GUID)");
}

void DaxoCtrlFile::HandleSpecification(const StringBase& value)
{
    m_specification = value;
    if (!m_descriptor.AcceptsText(value))
        throw Exception(IDS_ERR_FILE_TYPE, " \"" + std::string(m_descriptor.text) + '"');
}

StringBase DaxoCtrlFile::ReadHeaderValue(const StringBase& keyName)
{
    const ErrorLocation location(keyName, /*joinsOuter=*/false);
    return m_settings.HasValue(keyName) ? m_settings.ReadString(keyName) : StringBase();
}

StringBase DaxoCtrlFile::DescribeLocation(const StringBase& valueName)
{
    if (valueName.empty())
        return StringBase::FromId(IDS_LOCATION_TOPIC, m_fileName.GetName(), m_settings.GetSection());
    return StringBase::FromId(IDS_LOCATION_VALUE, m_fileName.GetName(), m_settings.GetSection(), valueName);
}

} // namespace dxs
