#include "ui/UfxFileVersion.h"

#include "resources/ErrorIds.h"
#include "support/Executables.h"
#include "support/Files.h"
#include "support/Mutation.h"
#include "support/UfxErrors.h"
#include "ui/UfxPath.h"

namespace
{

using namespace std::string_literals;
using test::RaisesUfx;

// Version 3.20.1.503 of 14 November 2005, and version 300.2.1.503 of 31 December 1999.
const std::string kNarrowMarker = "\360daxo\x0F\x05\x0B\x0E\x03\x14\xFF\xF7\x01\x01\x00"s;
const std::string kWideMarker = "\360\0daxo\x0F\0\x63\0\x0C\0\x1F\0\x2C\x01\x02\0\x01\0\xF7\x01"s;

CUfxFileVersion FileWith(std::string_view contents, const std::string& name = "file")
{
    return CUfxFileVersion(test::PutFile(name, contents), "alpha\tdaxo");
}

CUfxFileVersion LibraryWith(std::array<WORD, 4> version, const std::map<std::string, std::string>& strings = {},
                            const std::string& name = "library")
{
    return FileWith(test::LibraryImage(test::VersionResource(version, strings)) + kNarrowMarker, name);
}

/// A file without a version that was last written on that day of May 2004, at 14:05 local time.
CUfxFileVersion FileOfDay(WORD day)
{
    const std::string path = test::PutFile("day" + std::to_string(day), "no version");
    const SYSTEMTIME fields = {.wYear = 2004, .wMonth = 5, .wDay = day, .wHour = 14, .wMinute = 5};
    FILETIME local{};
    FILETIME time{};
    ::SystemTimeToFileTime(&fields, &local);
    ::LocalFileTimeToFileTime(&local, &time);
    const UniqueKernelHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(::SetFileTime(file.Get(), nullptr, nullptr, &time));
    return CUfxFileVersion(path, "daxo", UfxDateAsVersion::Allowed);
}

TEST(UfxFileVersion, PrefersTheVersionResourceToAMarker)
{
    CUfxFileVersion file = LibraryWith({5, 20, 7, 450}, {{"Company", "DAXO"}, {"Empty", ""}});
    EXPECT_EQ(file.Read(), (UfxVersion{5, 20, 7, 450}));
    EXPECT_FALSE(file.GetDate());
    EXPECT_EQ(file.QueryString("Company"), "DAXO");
    EXPECT_EQ(file.QueryString("Empty"), "");
    EXPECT_THAT([&] { file.QueryString("Other"); }, RaisesUfx(IDS_ERR_FILE_READ, "library"));

    CUfxFileVersion system(UfxAppendPath(UfxGetSystemDir(), "kernel32.dll"));
    EXPECT_GE(system.Read().major, 5);
}

TEST(UfxFileVersion, ReadsBothFormsOfMarker)
{
    CUfxFileVersion narrow = FileWith("\360DAXO\x0F..........\360dax\360" + kNarrowMarker + kWideMarker, "narrow");
    const auto name = narrow.ReadMarkerVersion();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->number, 2);
    EXPECT_EQ(name->name, "daxo");
    EXPECT_EQ(narrow.Read(), (UfxVersion{3, 20, 1, 503}));
    EXPECT_EQ(narrow.GetDate(), (UfxDate{2005, 11, 14}));

    CUfxFileVersion wide = FileWith(kWideMarker, "wide");
    EXPECT_EQ(wide.Read(), (UfxVersion{300, 2, 1, 503}));
    EXPECT_EQ(wide.GetDate(), (UfxDate{1999, 12, 31}));
}

TEST(UfxFileVersion, FindsAWholeMarkerAtTheEndOfAFileOfAnyLength)
{
    for (const std::string& marker : {kNarrowMarker, kWideMarker})
    {
        for (const std::size_t length : {4096, 4100, 4607, 4608, 4609, 4620, 8704, 8710})
        {
            const std::string contents = std::string(length - marker.size(), '\xF0') + marker;
            EXPECT_TRUE(FileWith(contents).ReadMarkerVersion()) << length;
            EXPECT_FALSE(FileWith(contents.substr(0, length - 1)).ReadMarkerVersion()) << length;
        }
    }
}

TEST(UfxFileVersion, FallsBackToTheTimeOfDayOnlyWhereThatIsAllowed)
{
    CUfxFileVersion file = FileOfDay(17);
    EXPECT_EQ(file.Format(), "14.05Concept (Level 0)");
    EXPECT_EQ(file.GetDate(), (UfxDate{2004, 5, 17}));

    EXPECT_THAT([] { FileWith("no version").Read(); }, test::RaisesUfxFile(IDS_ERR_FILE_CORRUPT, ERROR_SUCCESS));
    EXPECT_THAT([] { CUfxFileVersion("missing", "daxo").Read(); }, RaisesUfx(IDS_ERR_FILE_NOT_FOUND, "missing"));
}

TEST(UfxFileVersion, ShowsStageOrUpdateLetter)
{
    const std::pair<WORD, const char*> cases[] = {
        {212, "3.00Beta (Level 12)"},
        {399, "3.00Gamma (Level 99)"},
        {400, "3.00"},
        {500, "3.00"},
        {501, "3.00a"},
        {526, "3.00z"},
        {527, "3.00"},
    };
    for (const auto& [revision, text] : cases)
        EXPECT_EQ((UfxVersion{3, 0, 9, revision}).Format(), text);
}

TEST(UfxFileVersion, ComparesVersionsAndOnlyBetweenTwoDatesTheTimes)
{
    CUfxFileVersion marked = FileWith(kNarrowMarker);
    CUfxFileVersion same = LibraryWith({3, 20, 1, 503}, {}, "same");
    CUfxFileVersion newer = LibraryWith({3, 20, 2, 0}, {}, "newer");
    CUfxFileVersion monday = FileOfDay(17);
    CUfxFileVersion tuesday = FileOfDay(18);

    EXPECT_EQ(marked.Compare(same), 0);
    EXPECT_EQ(marked.Compare(newer), -1);
    EXPECT_EQ(tuesday.Compare(monday), 1);
    EXPECT_EQ(monday.Compare(newer), 1);

    EXPECT_TRUE(newer.IsInRange({{3, 20}, {3, 20}}));
    EXPECT_FALSE(newer.IsInRange({{2, 0}, {3, 19}}));
    EXPECT_FALSE(newer.IsInRange({{3, 21}, {4, 0}}));
}

TEST(UfxFileVersion, ScansTheLanguageVersion)
{
    const auto rangeOf = [](const char* text) {
        return LibraryWith({5, 20, 0, 0}, {{"DaxoLangVersion", text}}).GetLanguageVersion();
    };
    EXPECT_EQ(rangeOf("5.10 beta").lowest, (UfxRelease{5, 10}));
    EXPECT_EQ(rangeOf("23.59").highest, (UfxRelease{5, 20}));
    EXPECT_THAT([&] { rangeOf("24.0"); }, RaisesUfx(IDS_ERR_OUT_OF_RANGE, "24"));
    EXPECT_THAT([&] { rangeOf("3.60"); }, RaisesUfx(IDS_ERR_OUT_OF_RANGE, "60"));
    EXPECT_THAT([&] { rangeOf("3-1"); }, RaisesUfx(IDS_ERR_BAD_SPECIFICATION, "-1"));
}

TEST(UfxFileVersion, RaisesForAFixedPartOfTheWrongSize)
{
    constexpr std::size_t kValueLengthOffset = 2;
    std::string resource = test::VersionResource({1, 0, 0, 0});
    resource[kValueLengthOffset] = sizeof(VS_FIXEDFILEINFO) - 4;
    EXPECT_THAT([&] { FileWith(test::LibraryImage(resource)).Read(); }, RaisesUfx(IDS_ERR_FILE_CORRUPT, ""));
}

TEST(UfxFileVersion, GivesAVersionOrANumberedErrorHoweverTheFileIsDamaged)
{
    const std::string resource = test::VersionResource({5, 20, 0, 0}, {{"DaxoLangVersion", "5.10"}});
    const std::string image = test::LibraryImage(resource);
    const auto isRefused = [](std::string_view contents) {
        return test::Raised<CUfxException>([&] { FileWith(contents).GetLanguageVersion(); }).has_value();
    };

    ASSERT_FALSE(isRefused(image));
    for (std::size_t size = 0; size < image.find(resource); size += 20)
        EXPECT_TRUE(isRefused(image.substr(0, size))) << size;

    int refusals = 0;
    for (std::size_t offset = 0; offset < image.size(); offset += sizeof(DWORD))
    {
        const bool isInUse = ReadRecord<DWORD>(TextBytes(image), offset) != DWORD{0};
        for (std::size_t half = 0; isInUse && half < sizeof(DWORD); half += sizeof(WORD))
            refusals += isRefused(std::string(image).replace(offset + half, sizeof(WORD), "\xF0\xFF"));
    }
    EXPECT_GT(refusals, 0);
}

TEST(UfxFileVersion, GivesAVersionOrANumberedErrorForMutatedImagesResourcesAndMarkers)
{
    const auto read = [](std::string_view contents) {
        CUfxFileVersion file = FileWith(contents);
        test::Raised<CUfxException>([&] { file.Format(); });
        test::Raised<CUfxException>([&] { file.GetLanguageVersion(); });
    };
    const std::string resource = test::VersionResource({5, 20, 0, 0}, {{"DaxoLangVersion", "5.10"}});

    test::ForEachMutation(TextBytes(test::LibraryImage(resource)), 300, [&](ByteView image) { read(AsText(image)); });
    test::ForEachMutation(TextBytes(resource), 300,
                          [&](ByteView bytes) { read(test::LibraryImage(std::string(AsText(bytes)))); });
    for (const std::string& marker : {kNarrowMarker, kWideMarker})
        test::ForEachMutation(TextBytes(marker), 100, [&](ByteView bytes) { read(AsText(bytes)); });
}

TEST(UfxFileVersion, LeavesAnExecutableOfNoKnownKindToItsMarker)
{
    constexpr std::size_t kSignatureOffset = sizeof(IMAGE_DOS_HEADER);
    std::string image = test::LibraryImage(test::VersionResource({5, 20, 0, 0}));
    image.replace(kSignatureOffset, sizeof(DWORD), "PE]\0", sizeof(DWORD));

    for (std::size_t offset = 0; offset < image.size(); offset += sizeof(WORD))
    {
        const std::string damaged = std::string(image).replace(offset, sizeof(WORD), "\xF0\xFF");
        EXPECT_EQ(FileWith(damaged + kNarrowMarker).Read(), (UfxVersion{3, 20, 1, 503})) << offset;
    }
}

TEST(UfxFileVersion, ReadsA16BitLibraryUnlessItsResourceTableIsDamaged)
{
    const IMAGE_DOS_HEADER dos = {.e_magic = IMAGE_DOS_SIGNATURE, .e_lfarlc = 64, .e_lfanew = 64};
    const IMAGE_OS2_HEADER ne = {.ne_magic = IMAGE_OS2_SIGNATURE, .ne_rsrctab = 64, .ne_restab = 96};
    const WORD table[16] = {3, 0x8010, 1, 0, 0, 160 / 8, 72 / 8, 0, 0x8001};
    const struct
    {
        WORD length = 72;
        WORD valueLength = sizeof(VS_FIXEDFILEINFO);
        char key[16] = "VS_VERSION_INFO";
        VS_FIXEDFILEINFO value = {.dwSignature = VS_FFI_SIGNATURE, .dwFileVersionMS = 0x00030014};
    } resource;
    std::string image;
    for (const ByteView part : {BytesOf(dos), BytesOf(ne), BytesOf(table), BytesOf(resource)})
        image += AsText(part);

    EXPECT_EQ(FileWith(image).Read(), (UfxVersion{3, 20}));
    test::ForEachMutation(TextBytes(image), 1000, [](ByteView bytes) {
        test::Raised<CUfxException>([&] { FileWith(AsText(bytes)).GetLanguageVersion(); });
    });
}

} // namespace
