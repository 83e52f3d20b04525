#include "base/settings/SameFile.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace
{

using namespace dxs;

TEST(SameFile, OpensOnlyNamesOnThePathFromItsRootDown)
{
    // Above its root a path names another share or the current drive, and each open of a share that does not answer
    // waits for the redirector to give up.
    const struct
    {
        const char* path;
        std::set<std::string> opened;
    } cases[] = {
        {R"(C:\dir\a.ini)", {R"(C:\dir\a.ini)", R"(C:\dir\)", R"(C:\)"}},
        {R"(\\srv\share\a.ini)", {R"(\\srv\share\a.ini)", R"(\\srv\share\)"}},
        {R"(\\srv\share\dir\a.ini)", {R"(\\srv\share\dir\a.ini)", R"(\\srv\share\dir\)", R"(\\srv\share\)"}},
        {R"(\\?\C:\dir\a.ini)", {R"(\\?\C:\dir\a.ini)", R"(\\?\C:\dir\)", R"(\\?\C:\)"}},
        {R"(\\?\UNC\srv\share\a.ini)", {R"(\\?\UNC\srv\share\a.ini)", R"(\\?\UNC\srv\share\)"}},
        {R"(\\?\unc\srv\share\a.ini)", {R"(\\?\unc\srv\share\a.ini)", R"(\\?\unc\srv\share\)"}},
        {R"(\\.\pipe\a)", {R"(\\.\pipe\a)", R"(\\.\pipe\)"}},
        {R"(\\srv\share)", {R"(\\srv\share)"}},
    };
    for (const auto& [path, opened] : cases)
    {
        std::set<std::string> names;
        const auto absent = [&](const std::string& name) -> std::optional<FileIdentity> {
            names.insert(name);
            return std::nullopt;
        };
        EXPECT_TRUE(IsSameFile(path, path, absent)) << path;
        EXPECT_EQ(names, opened) << path;
    }
}

} // namespace
