#include "ui/ExeFileBase.h"

#include "support/Executables.h"
#include "support/Files.h"
#include "support/Mutation.h"
#include "ui/UfxExeType.h"
#include "ui/UfxPath.h"

#include <gtest/gtest.h>

namespace
{

using enum ExeHeaders;

constexpr IMAGE_DOS_HEADER kStub = {.e_magic = IMAGE_DOS_SIGNATURE, .e_lfarlc = 0x40, .e_lfanew = 0x40};

std::string Image(const IMAGE_DOS_HEADER& dos, std::string_view newHeader = {})
{
    return std::string(AsText(BytesOf(dos))).append(newHeader);
}

std::string NeImage(BYTE target, CHAR linker, WORD flags = 0)
{
    const IMAGE_OS2_HEADER ne = {
        .ne_magic = IMAGE_OS2_SIGNATURE, .ne_ver = linker, .ne_flags = flags, .ne_exetyp = target};
    return Image(kStub, AsText(BytesOf(ne)));
}

ExeHeaders HeadersOf(std::string_view image)
{
    CExeFileBase file(test::PutFile("image", image));
    file.Open();
    return file.ReadNewHeader();
}

TEST(ExeFileBase, TellsEveryKindOfExecutable)
{
    const auto stubWith = [](WORD relocationOffset, WORD relocations, LONG newHeader) {
        return IMAGE_DOS_HEADER{
            .e_magic = IMAGE_DOS_SIGNATURE, .e_crlc = relocations, .e_lfarlc = relocationOffset, .e_lfanew = newHeader};
    };
    const struct
    {
        const char* name;
        std::string image;
        ExeHeaders headers;
        WORD type;
    } cases[] = {
        {"text", std::string(100, 'x'), None, 0},
        {"relocations over the pointer", Image(stubWith(0x1C, 20, 0x40), "LE.."), Dos, 0x0101},
        {"pointer into the header", Image(stubWith(0x40, 0, 0x38), "LE.."), Dos, 0x0101},
        {"pointer beyond the end", Image(stubWith(0x40, 0, -1)), Dos, 0x0101},
        {"virtual driver", Image(stubWith(0x1C, 1, 0x40), "LE.."), Dos | Le | VirtualDriver, 0x0543},
        {"OS/2 2.x", Image(kStub, "LX.."), Dos | Lx | Os2, 0x0341},
        {"OS/2 1.x", NeImage(1, 5), Dos | Ne | Os2, 0x0321},
        {"OS/2 1.x of an old linker", NeImage(1, 4), Dos | Ne | Os2 | Windows16, 0x0521},
        {"Windows 3 library", NeImage(2, 5, 0x8000), Dos | Ne | Windows16 | Library, 0x0522},
        {"Windows 2", NeImage(0, 4), Dos | Ne | Windows16, 0x0521},
        {"unknown target", NeImage(0, 5, 0x8000), Dos | Ne | Library, 0x0101},
        {"32 bits", test::LibraryImage({}, IMAGE_FILE_MACHINE_I386), Dos | Pe | Windows32 | Library, 0x0542},
        {"64 bits", test::LibraryImage(), Dos | Pe | Windows64 | Library, 0x0562},
    };
    for (const auto& [name, image, headers, type] : cases)
    {
        EXPECT_EQ(HeadersOf(image), headers) << name;
        EXPECT_EQ(UfxReadExeType("image").type, type) << name;
    }
}

TEST(ExeFileBase, TellsTheProcessorOfAPortableExecutable)
{
    const UfxExeType self = UfxReadExeType(UfxGetModuleFileName(nullptr));
    EXPECT_EQ(self.type, 0x0561);
    EXPECT_EQ(self.machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(self.processor, UfxProcessor::X64);

    const auto processorOf = [](std::string_view image) { return UfxReadExeType(test::PutFile("x", image)).processor; };
    EXPECT_EQ(processorOf(test::LibraryImage({}, IMAGE_FILE_MACHINE_I386)), UfxProcessor::X86);
    EXPECT_EQ(processorOf(test::LibraryImage({}, IMAGE_FILE_MACHINE_THUMB)), UfxProcessor::Unknown);
    EXPECT_EQ(processorOf(NeImage(2, 5)), UfxProcessor::Unknown);
}

TEST(ExeFileBase, KnowsOfATruncatedFileOnlyItsWholeHeaders)
{
    constexpr std::size_t kDosEnd = 28;
    constexpr std::size_t kPeEnd = 64 + 248;
    const std::string image = test::LibraryImage();
    for (std::size_t size = 0; size < kPeEnd; ++size)
        EXPECT_EQ(HeadersOf(image.substr(0, size)), size < kDosEnd ? None : Dos) << size;
    EXPECT_TRUE(HasAny(HeadersOf(image.substr(0, kPeEnd)), Pe));
}

TEST(ExeFileBase, ForgetsTheHeadersWhenItTurnsToAnotherFile)
{
    const IMAGE_DOS_HEADER program = {.e_magic = IMAGE_DOS_SIGNATURE, .e_cblp = 100, .e_cp = 3, .e_cparhdr = 2};
    CExeFileBase file(test::PutFile("first", NeImage(2, 5)));
    file.Open();
    EXPECT_TRUE(file.GetNeHeader());

    file.Open(test::PutFile("second", Image(program)));
    EXPECT_FALSE(file.GetNeHeader());
    EXPECT_EQ(file.GetDosImageOffset(), 32U);
    EXPECT_EQ(file.GetDosImageSize(), 1124U);
}

TEST(ExeFileBase, TellsATypeWithoutRaisingForMutatedHeaders)
{
    constexpr std::size_t kHeadersSize = sizeof(IMAGE_DOS_HEADER) + sizeof(IMAGE_NT_HEADERS64);
    for (const std::string& image : {NeImage(2, 5), test::LibraryImage().substr(0, kHeadersSize)})
    {
        test::ForEachMutation(TextBytes(image), 300, [](ByteView bytes) {
            const WORD type = UfxReadExeType(test::PutFile("image", AsText(bytes))).type;
            EXPECT_TRUE(type == 0 || AsText(bytes).starts_with("MZ"));
        });
    }
}

} // namespace
