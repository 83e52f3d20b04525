/*
 * Opens containers made by ContainerBuilder and checks what DaxoBiffFile accepts, which error it
 * raises and what it keeps while reading and writing. A container is a header, a list of topics
 * and the contents; each topic starts with a type and a length of two bytes each, and the length
 * includes these four. Check does the full pass of opening a file and verifying the contents, and
 * the damage tests feed it altered copies of a sound container. Open judges the header and the
 * list, while damage to the contents shows in VerifyContentsCrc.
 */
#include "base/formats/DaxoBiffFile.h"

#include "resources/ErrorIds.h"
#include "support/ContainerBuilder.h"
#include "support/Errors.h"
#include "support/Files.h"

#include <gmock/gmock.h>

namespace dxs
{
namespace
{

using namespace std::string_literals;
using test::ContainerBuilder;
using test::Raises;

constexpr char kName[] = "sample.dxb";
constexpr GUID kGuid{0x00040000, 0, 0x1101, {0x80, 0x02, 0, 0, 0xD7, 0xE2, 0xA9, 0x4B}};
constexpr FileTypeDescriptor kType{
    .flags = FileTypeFlags::TextMustMatch, .text = "Sample", .fileType = kGuid, .version = {2, 50}, .minimum = {1, 5}};
// Its two bytes are "@@" in the file, which is how the raw topics below spell it.
constexpr std::uint16_t kOwnTopic = 0x4040;

ContainerBuilder Typed()
{
    // The file type is the least that kType demands, so tests add to this what they are about.
    return ContainerBuilder().FileType(kGuid);
}

ContainerBuilder Complete()
{
    return Typed().Specification("Sample").Version(2, 50).Topic(kOwnTopic, "own").Contents("the contents");
}

// Overwrites bytes in place and leaves the checksums alone, so the result is a damaged container
// of the same length.
std::string WithBytes(std::string bytes, std::size_t offset, std::string_view replacement)
{
    return bytes.replace(offset, replacement.size(), replacement);
}

void Check(const std::string& bytes, const FileTypeDescriptor& type = kType)
{
    DaxoBiffFile file(type);
    file.Open(test::PutFile(kName, bytes));
    file.VerifyContentsCrc();
}

TEST(DaxoBiffFile, HandsOutEveryTopicAndStopsAtTheContents)
{
    DaxoBiffFile file(kType);
    file.Open(Complete().Topic(260, "opaque").Gap(5).WriteTo(kName));

    std::vector<int> types;
    for (const BiffTopic* topic = file.FirstTopic(); topic; topic = file.NextTopic(topic))
        types.push_back(ToUnderlying(topic->type));
    // The numbers are file type, text, version, two further topics, the place of the contents,
    // their checksum and the end. The end topic is handed out as well, and after it comes null.
    EXPECT_THAT(types, testing::ElementsAre(12, 8, 9, kOwnTopic, 260, 258, 264, 1));
    EXPECT_EQ(file.GetFileType(), kGuid);
    EXPECT_EQ(file.GetSpecification(), "Sample");
    EXPECT_EQ(file.GetVersion(), (FormatVersion{2, 50}));
    EXPECT_EQ(AsText(file.GetOpaqueTopic()->data), "opaque");

    std::string contents(64, '\0');
    // More is asked for than the 12 bytes there are; with false, the short read returns its count
    // instead of failing.
    contents.resize(file.Read(contents.data(), contents.size(), false));
    EXPECT_EQ(contents, "the contents");
}

TEST(DaxoBiffFile, AcceptsWhatTheFormatAllows)
{
    // The longest list has 65520 bytes. The 32 taken off are the file type topic with 4 + 16, the
    // head of the long topic with 4 and the end topic with 4 + 4. Texts are stored in 16-bit
    // units: the high bytes are ignored, and what follows a zero unit does not count.
    const std::pair<const char*, ContainerBuilder> cases[] = {
        {"no contents", Typed()},
        {"empty contents without a checksum", Typed().Contents("").WithoutContentsCrc()},
        {"the lowest version", Typed().Version(1, 5)},
        {"an end without a checksum", Typed().Topic(2).Raw("ignored").WithoutEndTopic()},
        {"a text that fills its topic", Typed().Topic(8, "S\0a\0m\0p\0l\0e\0"s)},
        {"a text with high bytes and a tail", Typed().Topic(8, "S\1a\2m\0p\0l\0e\0\0\0x\0"s)},
        {"the longest list", Typed().Topic(kOwnTopic, std::string(65520 - 32, 'x'))},
    };
    for (const auto& [what, container] : cases)
        EXPECT_NO_THROW(Check(container.Build())) << what;

    // Neither the missing file type nor the different text matters here, because the flags make
    // the first optional and do not demand the second.
    EXPECT_NO_THROW(Check(ContainerBuilder().Specification("Other").Build(),
                          {.flags = FileTypeFlags::GuidOptional, .text = "Sample", .fileType = kGuid}));
}

TEST(DaxoBiffFile, NamesWhatIsWrong)
{
    constexpr char kBadLength[] = " (bad topic length)";
    constexpr char kBadHeader[] = " (invalid DAXO-BIFF header contents)";
    const std::string sound = Complete().Build();
    // The expected codes also fix the order of the checks: a bad signature or a bad size in the
    // header is named as such, before the header's checksum could report it. The topic "beyond the
    // list" claims 13 bytes where 12 are left, its own 4 and the 8 of the end topic. A newer minor
    // version is refused just as a newer major one.
    const struct
    {
        const char* what;
        std::string bytes;
        ErrorCode code;
        const char* first = "";
        const char* second = "";
    } cases[] = {
        {"magic", WithBytes(sound, 0, "x"), IDS_ERR_FILE_TYPE, " (no DAXO-BIFF)"},
        {"signature", WithBytes(sound, 15, "x"), IDS_ERR_FILE_TYPE, " (no DAXO-BIFF)"},
        {"list length", WithBytes(sound, 16, "\xF1\xFF"), IDS_ERR_FILE_HEADER, kBadHeader},
        {"header size", WithBytes(sound, 20, "\x19"), IDS_ERR_FILE_HEADER, kBadHeader},
        {"header byte", WithBytes(sound, 2, "x"), IDS_ERR_FILE_CRC, " (DAXO-BIFF header)"},
        {"list byte", WithBytes(sound, 30, "x"), IDS_ERR_FILE_CRC, " (DAXO-BIFF topic list)"},
        {"contents byte", WithBytes(sound, sound.size() - 1, "x"), IDS_ERR_FILE_CRC, " (contents data)"},
        {"no checksum", Complete().WithoutContentsCrc().Build(), IDS_ERR_FILE_CORRUPT,
         "(no contents data CRC available)"},
        {"empty list", ContainerBuilder().WithoutEndTopic().Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"endless list", Typed().WithoutEndTopic().Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"topic shorter than its head", Typed().Raw("@@\3\0"s).Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"topic beyond the list", Typed().Raw("@@\x0D\0"s).Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"short end", Typed().Topic(1, "123").WithoutEndTopic().Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"short version", Typed().Topic(9, "123").Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"short GUID", Typed().Topic(12, "123456789012345").Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"short place", Typed().Topic(258, "1234567").Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"short checksum", Typed().Topic(264, "123").Build(), IDS_ERR_FILE_CORRUPT, kBadLength},
        {"no GUID", ContainerBuilder().Build(), IDS_ERR_FILE_CORRUPT},
        {"other GUID", ContainerBuilder().FileType({}).Build(), IDS_ERR_FILE_CORRUPT},
        {"other text", Typed().Specification("sample").Build(), IDS_ERR_FILE_TYPE},
        {"newer minor", Typed().Version(2, 51).Build(), IDS_ERR_FILE_VERSION_BAD, "2.51"},
        {"newer major", Typed().Version(3, 0).Build(), IDS_ERR_FILE_VERSION_BAD, "3.00"},
        {"older", Typed().Version(1, 4).Build(), IDS_ERR_FILE_VERSION_TOO_OLD, "1.04", "1.05"},
    };
    for (const auto& bad : cases)
        EXPECT_THAT([&] { Check(bad.bytes); }, Raises(bad.code, bad.first, bad.second)) << bad.what;
}

TEST(DaxoBiffFile, NamesTheFileWhoseHeaderOrListIsDamaged)
{
    const std::string path = test::PutFile(kName);
    // Offset 2 lies in the header and 30 in the topic list.
    for (const std::size_t offset : {2, 30})
    {
        EXPECT_THAT([&] { Check(WithBytes(Complete().Build(), offset, "x")); },
                    testing::Throws<Exception>(testing::Property(&Exception::GetLocation, path)));
    }
}

TEST(DaxoBiffFile, NoticesEveryCut)
{
    const std::string sound = Complete().Build();
    // Starts with the empty file and stops one byte short of the sound one. Each cut must be a
    // read error, not a wrong checksum or a bad length.
    for (std::size_t length = 0; length < sound.size(); ++length)
        EXPECT_THAT([&] { Check(sound.substr(0, length)); }, Raises(IDS_ERR_FILE_READ)) << length;
}

TEST(DaxoBiffFile, NoticesEveryChangedByteUnlessItEndsTheListWithoutAChecksum)
{
    const std::string sound = Complete().Build();
    std::vector<std::size_t> unnoticed;
    for (std::size_t offset = 0; offset < sound.size(); ++offset)
    {
        // Flips the lowest bit, one higher bit and then the whole byte, so the byte differs from
        // the sound one in each round.
        for (const int bits : {0x01, 0x10, 0xFF})
        {
            std::string changed = sound;
            changed[offset] = static_cast<char>(changed[offset] ^ bits);
            if (!test::Raised([&] { Check(changed); }))
                unnoticed.push_back(offset);
        }
    }

    // The type 0x102 of the contents topic has become 2, and the type 1 of the end topic 0.
    EXPECT_THAT(unnoticed, testing::ElementsAre(sound.find("\2\1\x0C\0"s) + 1, sound.find("\1\0\x08\0"s)));
}

TEST(DaxoBiffFile, ChecksLongContentsAgainAndAgainAndReturnsToTheirStart)
{
    const std::string sound = Typed().Contents("0123456789", 1000).Build();
    // The contents are 10 bytes repeated 1000 times and end the file.
    const std::size_t start = sound.size() - 10000;
    DaxoBiffFile file(kType);

    file.Open(test::PutFile(kName, sound));
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_NO_THROW(file.VerifyContentsCrc());
        // Verifying reads through the contents, so it has to go back for the caller and for the
        // second round.
        EXPECT_EQ(file.Tell(), start);
    }

    // The damage sits well inside the contents, so a check of their first bytes alone would miss
    // it.
    file.Open(test::PutFile("damaged.dxb", WithBytes(sound, start + 4096, "x")));
    EXPECT_THAT([&] { file.VerifyContentsCrc(); }, Raises(IDS_ERR_FILE_CRC));
    // The position is restored on failure too.
    EXPECT_EQ(file.Tell(), start);
}

TEST(DaxoBiffFile, ForgetsTheFormerFileWhenItOpensAnother)
{
    DaxoBiffFile file(kType);
    file.Open(Complete().WriteTo(kName));

    // The second file has no file type; it would pass if the one from the first file were still
    // remembered.
    EXPECT_THAT([&] { file.Open(ContainerBuilder().WriteTo("untyped.dxb")); }, Raises(IDS_ERR_FILE_CORRUPT));
}

TEST(DaxoBiffFile, CountsWhatItWritesTowardsTheContents)
{
    DaxoBiffFile file(kType);
    file.Open(Typed().WriteTo("bare.dxb"), FileMode::Read | FileMode::Write);
    // Without a topic for the contents there is nowhere to count the bytes, so writing is refused.
    EXPECT_THAT([&] { file.Write("x", 1); }, Raises(IDS_ERR_FILE_CORRUPT));

    file.Open(Typed().Contents("").WriteTo(kName), FileMode::Read | FileMode::Write);
    file.Write("1234", 4);
    file.Write("56789", 5);

    // The topic after the file type is the place of the contents; its length in memory has grown
    // by 4 + 5.
    EXPECT_EQ(ReadRecord<BiffContents>(file.NextTopic(file.FirstTopic())->data).value().length, 9U);
    // The checksum runs on across both writes and equals the CRC-32 check value of "123456789".
    EXPECT_EQ(file.GetWrittenCrc(), 0xCBF43926);
    file.Close();
    EXPECT_THAT(test::FileContents(kName), testing::EndsWith("123456789"));
}

} // namespace
} // namespace dxs
