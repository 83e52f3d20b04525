/*
 * Checks a text format in INI style: a header section with file type, description and version,
 * followed by the sections of the caller. Create and CreateWithSections replace an old file and
 * write the header, and ReadHeader holds a file against the descriptor. The settings object reads
 * and writes single values, and TranslateError turns its errors into ones that speak of a file, a
 * topic and a value. Many tests compare the file byte for byte, so the order of the header lines
 * and their line ends are part of what is fixed here.
 */
#include "base/formats/DaxoCtrlFile.h"

#include "base/settings/RefusedWrite.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace dxs
{
namespace
{

using test::Raises;

constexpr char kName[] = "report.dxc";
constexpr GUID kGuid{0x00080000, 0, 0x1100, {0x80, 0x02, 0, 0, 0xD7, 0xE2, 0xA9, 0x4B}};
constexpr FileTypeDescriptor kType{
    .flags = FileTypeFlags::TextMustMatch, .text = "Report", .fileType = kGuid, .version = {5, 1}, .minimum = {2, 50}};

const std::string kSectionLine = "[DAXO-SYSTEMS Control File]\r\n";
const std::string kGuidLine = "Guid={00080000-0000-1100-8002-0000D7E2A94B}\r\n";
const std::string kHeader = kSectionLine + kGuidLine + "Description=Report\r\nVersion=5.01\r\n";

// Puts the contents into a file with a new name for each call and reads its header, so an error
// reaches the caller as it was raised.
void ReadHeader(const std::string& contents, const FileTypeDescriptor& type = kType)
{
    // The system caches a file by its name and time.
    static int count = 0;
    DaxoCtrlFile file(type);
    file.GetSettings().SetFile(test::PutFile(std::to_string(++count) + kName, contents));
    file.ReadHeader();
}

TEST(DaxoCtrlFile, ReplacesAnOldFileByItsHeaderAndWhatIsWrittenThen)
{
    test::PutFile(kName, "[Old]\r\nKey=1\r\n");
    {
        DaxoCtrlFile file(kType);
        file.Create(kName);
        file.GetSettings().SetSection("New");
        file.GetSettings().WriteUInt("Count", 3);
        // A missing value gives the default and leaves no trace in the file compared below.
        EXPECT_EQ(file.GetSettings().GetUInt("Missing", 1), 1U);

        // The section in use is "New", yet the header is found.
        file.ReadHeader();
        EXPECT_EQ(file.GetFileType(), kGuid);
    }
    EXPECT_EQ(test::FileContents(kName), kHeader + "[New]\r\nCount=3\r\n");
}

TEST(DaxoCtrlFile, WritesSectionsOfBareLinesAfterItsHeader)
{
    // A name that the system has not cached yet.
    const std::string path = test::PutFile("lines.dxc", "[Old]\r\nKey=1\r\n");
    DaxoCtrlFile file(kType);
    // The callback gets the open file behind the header and writes its sections as plain bytes.
    // This allows lines without '=', such as "A title", which a key and a value could not express.
    file.CreateWithSections(path, [](File& written) {
        const std::string sections = DaxoCtrlFile::SectionLine("Lines 1") + "A title\r\nkey=value\r\n" +
                                     DaxoCtrlFile::SectionLine("Lines 2") + "last\r\n";
        written.Write(sections.data(), sections.size());
    });
    EXPECT_EQ(test::FileContents(path), kHeader + "[Lines 1]\r\nA title\r\nkey=value\r\n[Lines 2]\r\nlast\r\n");

    // Reads through the Windows profile functions, to show that the system understands the file
    // too. Without a key it fetches the whole section, and the buffer is cut to the returned
    // length.
    const auto systemRead = [&](const char* section, const char* key) {
        std::string buffer(MAX_PATH, '\0');
        buffer.resize(key ? ::GetPrivateProfileStringA(section, key, "", buffer.data(), buffer.size(), path.c_str())
                          : ::GetPrivateProfileSectionA(section, buffer.data(), buffer.size(), path.c_str()));
        return buffer;
    };
    // A list of texts that each end with a NUL.
    EXPECT_EQ(systemRead("Lines 1", nullptr), std::string("A title\0key=value\0", 18));
    EXPECT_EQ(systemRead("Lines 1", "key"), "value");
    EXPECT_EQ(systemRead("Lines 2", nullptr), std::string("last\0", 5));
    // The old section must be gone for the system as well, not just in the bytes of the file.
    EXPECT_EQ(systemRead("Old", nullptr), "");

    file.GetSettings().SetFile(path);
    file.ReadHeader();
    EXPECT_EQ(file.GetFileType(), kGuid);
}

TEST(DaxoCtrlFile, WritesOnlyWhatTheDescriptorHasAndRemembersItsName)
{
    // With neither a file type nor a text in the descriptor, their lines are left out of the
    // header.
    DaxoCtrlFile file({.version = {5, 123}});
    file.Create(kName);
    file.GetSettings().WriteString("Stale", "1");

    // An empty name means the last one; the file starts anew, so "Stale" disappears.
    file.Create({});

    EXPECT_EQ(test::FileContents(kName), kSectionLine + "Version=5.123\r\n");
}

TEST(DaxoCtrlFile, NeverKeepsTheSectionsOfAFileThatItCannotDelete)
{
    test::PutFile(kName, "[Old]\r\nKey=1\r\n");
    // Others may still read and write the file but not delete it. Writing a header would therefore
    // succeed and leave [Old] behind it, so Create has to fail instead.
    const auto lock = test::LockFile(kName, FILE_SHARE_READ | FILE_SHARE_WRITE);
    DaxoCtrlFile file(kType);

    EXPECT_THROW(file.Create(kName), FileException);

    EXPECT_EQ(test::FileContents(kName), "[Old]\r\nKey=1\r\n");
}

TEST(DaxoCtrlFile, SaysWhereTheHeaderCouldNotBeWritten)
{
    const auto error = test::Raised([] { DaxoCtrlFile(kType).Create("missing\\report.dxc"); });

    ASSERT_TRUE(error);
    // The location shows the file without its folder and names the section as a topic.
    EXPECT_EQ(error->GetLocation(), "file \"report.dxc\", topic [DAXO-SYSTEMS Control File]");
}

TEST(DaxoCtrlFile, AcceptsAHeaderThatFits)
{
    // Beyond the file type, a line may be missing. A version without a minor part is accepted,
    // "5.1" and "5.01" are the same, and 2.50 is the lowest that passes. The text is compared with
    // "Specification" unless that is empty; "Description" is not compared.
    for (const char* line : {"", "Version=5", "Version=5.1", "Version=5.01", "Version=2.50", "Specification=Report",
                             "Specification=", "Description=Other"})
        EXPECT_NO_THROW(ReadHeader(kSectionLine + kGuidLine + line)) << line;

    EXPECT_NO_THROW(ReadHeader(kSectionLine + "Specification=Other",
                               {.flags = FileTypeFlags::GuidOptional, .text = "Report", .fileType = kGuid}));
}

TEST(DaxoCtrlFile, NamesWhatDoesNotFitInAHeader)
{
    const std::string typed = kSectionLine + kGuidLine;
    // The minor version is a whole number, not a decimal fraction: "5.2" is 5.02 and newer than
    // 5.01, while "2.5" is 2.05 and older than 2.50. A file type needs its braces and nothing
    // after them. The text is compared with regard to case.
    const struct
    {
        std::string contents;
        ErrorCode code;
        const char* first;
        const char* second = "";
    } cases[] = {
        {"[Other]\r\n" + kGuidLine, IDS_ERR_REG_KEY_NOT_FOUND, "DAXO-SYSTEMS Control File"},
        {kSectionLine + "Guid=", IDS_ERR_FILE_CORRUPT, " (no file type GUID specified)"},
        {kSectionLine + "Guid=00080000-0000-1100-8002-0000D7E2A94B", IDS_ERR_FILE_CORRUPT, " (invalid file type GUID)"},
        {kSectionLine + "Guid={00080000-0000-1100-8002-0000D7E2A94B}x", IDS_ERR_FILE_CORRUPT,
         " (invalid file type GUID)"},
        {kSectionLine + "Guid={00080000-0000-1100-8002-0000D7E2A94C}", IDS_ERR_FILE_CORRUPT, " (bad file type GUID)"},
        {typed + "Specification=report", IDS_ERR_FILE_TYPE, " \"Report\""},
        {typed + "Version=5.2", IDS_ERR_FILE_VERSION_BAD, "5.02"},
        {typed + "Version=2.5", IDS_ERR_FILE_VERSION_TOO_OLD, "2.05", "2.50"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { ReadHeader(bad.contents); }, Raises(bad.code, bad.first, bad.second)) << bad.contents;

    const ErrorLocation outer("outer", false);
    // The large numbers would pass if they were cut to 16 bits: 65541 - 65536 is 5, and 65537 -
    // 65536 is 1.
    for (const char* line : {"Version=5.01x", "Version=5.", "Version=65541", "Version=5.65537"})
    {
        // The error must carry an empty location, even though `outer` is in force.
        EXPECT_THAT([&] { ReadHeader(typed + line); },
                    testing::Throws<Exception>(testing::Property(&Exception::GetLocation, "")))
            << line;
    }
}

TEST(DaxoCtrlFile, RewordsTheErrorsOfItsSettings)
{
    constexpr char kTopic[] = "file \"report.dxc\", topic [S]";
    constexpr char kValue[] = "file \"report.dxc\", topic [S], value \"V\"";
    // The first three errors concern the file as a whole and stay as they are, without a location.
    // The others get one, and a missing key names the topic without the value.
    const struct
    {
        ErrorCode from;
        ErrorCode to;
        const char* first;
        const char* location;
    } cases[] = {
        {IDS_ERR_FILE_NOT_FOUND, IDS_ERR_FILE_NOT_FOUND, "one", ""},
        {IDS_ERR_FOLDER_NOT_FOUND, IDS_ERR_FOLDER_NOT_FOUND, "one", ""},
        {IDS_ERR_ACCESS_DENIED, IDS_ERR_ACCESS_DENIED, "one", ""},
        {IDS_ERR_FILE_WRITE, IDS_ERR_FILE_WRITE, "one", kValue},
        {IDS_ERR_REG_ACCESS, IDS_ERR_ITEM_ACCESS, "112", kValue},
        {IDS_ERR_REG_VALUE_NOT_FOUND, IDS_ERR_ITEM_NOT_FOUND, "one", kValue},
        {IDS_ERR_REG_BAD_DATA, IDS_ERR_ITEM_BAD_DATA, "three", kValue},
        {IDS_ERR_REG_OUT_OF_RANGE, IDS_ERR_OUT_OF_RANGE, "three", kValue},
        {IDS_ERR_REG_KEY_NOT_FOUND, IDS_ERR_ITEM_NOT_FOUND, "one", kTopic},
    };
    DaxoCtrlFile file(kType);
    file.Create(test::PutFile(kName));
    file.GetSettings().SetSection("S");

    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.from);
        // The three parameters differ, so the first one afterwards shows which was moved to the
        // front. For IDS_ERR_REG_ACCESS it is 112 instead, the number of ERROR_DISK_FULL, which is
        // set as the last error just before the translation.
        Exception error(expected.from, "one", "two", "three");
        ::SetLastError(ERROR_DISK_FULL);
        file.TranslateError(error, "V");
        EXPECT_EQ(error.GetCode(), expected.to);
        EXPECT_EQ(error.GetParameter(0), expected.first);
        EXPECT_EQ(error.GetLocation(), expected.location);
    }
}

TEST(DaxoCtrlFile, NamesTheSystemsReasonForARefusedWrite)
{
    DaxoCtrlFile file(kType);
    file.Create(kName);
    const auto lock = test::LockFile(kName);

    // Caught as RefusedWrite, the type that a write to the locked file raises.
    auto error = test::Raised<RefusedWrite>([&] { file.GetSettings().WriteString("V", "text"); });
    ASSERT_TRUE(error);
    file.TranslateError(*error, "V");

    // The number tells that the lock was the reason, where the settings by themselves report a
    // refused write.
    EXPECT_EQ(error->GetParameter(0), std::to_string(ERROR_SHARING_VIOLATION));
}

TEST(DaxoCtrlFile, ShowsAGuidWithoutBracesOnRequest)
{
    // The eight last bytes are split into two and six, and short numbers are padded with zeros:
    // 0x765 becomes "0765".
    EXPECT_EQ(GuidToText({0xFEDCBA98, 0x765, 0xABCD, {1, 2, 3, 4, 5, 6, 7, 0xFF}}, false),
              "FEDCBA98-0765-ABCD-0102-0304050607FF");
}

} // namespace
} // namespace dxs
