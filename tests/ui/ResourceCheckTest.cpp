#include "ui/ResourceCheck.h"

#include "support/Executables.h"
#include "support/Files.h"

#include <gtest/gtest.h>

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

} // namespace
