#include "network/BlmFile.h"

#include "resources/ErrorIds.h"
#include "support/ContainerBuilder.h"
#include "support/Errors.h"
#include "support/Files.h"

namespace
{

using test::ContainerBuilder;

constexpr char kText[] = "Bulk License Management (BLM) control file";
constexpr GUID kType{0x00040000, 0x0000, 0x1101, {0x80, 0x02, 0x00, 0x00, 0xD7, 0xE2, 0xA9, 0x4B}};
constexpr std::uint16_t kTopic = 0x4040;

std::string SoundFile()
{
    return ContainerBuilder()
        .Specification(kText)
        .Version(2, 50)
        .FileType(kType)
        .Topic(kTopic)
        .Contents("data")
        .Build();
}

TEST(BlmFile, PassesWhileAServerReadsIt)
{
    const auto server = test::LockFile(test::PutFile("my licences.dxb", SoundFile()), FILE_SHARE_READ);
    EXPECT_NO_THROW(VerifyBlmFile("my licences.dxb"));
    EXPECT_NO_THROW(VerifyBlmFile(ContainerBuilder().Topic(kTopic).WriteTo("bare.dxb")));
}

TEST(BlmFile, SaysWhyAFileIsNone)
{
    std::string damaged = SoundFile();
    ++damaged.back();
    const std::pair<std::string, dxs::ErrorCode> cases[] = {
        {"", IDS_ERR_FILE_SPEC_EXPECTED},
        {"missing.dxb", IDS_ERR_FILE_NOT_FOUND},
        {test::PutFile("text.dxb", std::string(100, 'x')), IDS_ERR_FILE_TYPE},
        {ContainerBuilder().Specification("Other").Topic(kTopic).WriteTo("other.dxb"), IDS_ERR_FILE_TYPE},
        {ContainerBuilder().FileType(GUID{}).Topic(kTopic).WriteTo("guid.dxb"), IDS_ERR_FILE_CORRUPT},
        {ContainerBuilder().Version(2, 51).Topic(kTopic).WriteTo("newer.dxb"), IDS_ERR_FILE_VERSION_BAD},
        {test::PutFile("damaged.dxb", damaged), IDS_ERR_FILE_CRC},
    };
    for (const auto& each : cases)
        EXPECT_EQ(test::ErrorOf([&] { VerifyBlmFile(each.first); }), each.second) << each.first;
}

TEST(BlmFile, WithoutItsTopicIsCorruptAndNamedAsThePlace)
{
    const std::string path = ContainerBuilder().Specification(kText).WriteTo("blm.dxb");

    const auto error = test::Raised([] { VerifyBlmFile("blm.dxb"); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetLocation(), path);
    EXPECT_THAT(error->what(), testing::EndsWith("file is corrupt."));
}

} // namespace
