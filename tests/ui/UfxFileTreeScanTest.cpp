#include "ui/UfxFileTreeScan.h"

#include "resources/ErrorIds.h"
#include "support/Files.h"
#include "support/Isolated.h"
#include "support/UfxErrors.h"

#include <algorithm>

namespace
{

using testing::ElementsAre;

class RecordingScan : public CUfxFileTreeScan
{
public:
    std::vector<std::string> calls;

private:
    void OnFolderBegin(const CString& /*folder*/) override { calls.push_back("begin " + GetName()); }
    void OnFile(const FoundFile& /*file*/) override { calls.push_back(GetName()); }
    void OnFolderEnd(const CString& /*folder*/) override { calls.push_back("end " + GetName()); }
};

std::vector<std::string> Walk(const CUfxFileSpecList& list, UfxWalk flags = UfxWalk::None,
                              UfxWalkInclude include = UfxWalkInclude::None)
{
    RecordingScan scan;
    scan.Init(list, flags, include);
    scan.Scan();
    return scan.calls;
}

TEST(UfxFileTreeScan, VisitsEachFolderBeforeItsSubfolders)
{
    for (const char* file : {"t/oem1.inf", "t/other.inf", "t/a/oem.inf/oem2.inf", "t/b/OEM3.INF"})
        test::PutFile(file);
    const UfxFilePattern pattern = {"OEM*.inf", UfxPatternFlags::Exclusive};

    EXPECT_THAT(Walk({"t", true, {pattern}}),
                ElementsAre("begin t", R"(t\oem1.inf)", "end t", R"(end t\a)", R"(begin t\a\oem.inf)",
                            R"(t\a\oem.inf\oem2.inf)", R"(end t\a\oem.inf)", R"(begin t\b)", R"(t\b\OEM3.INF)",
                            R"(end t\b)"));
    EXPECT_THAT(Walk({R"(t\a\)", false, {pattern}}, UfxWalk::EmptyFolders), ElementsAre(R"(begin t\a)", R"(end t\a)"));
    EXPECT_THAT(Walk({"C:"}), ElementsAre(R"(end C:\)"));
}

TEST(UfxFileTreeScan, ReportsAFileOnceOnlyForAnExclusivePattern)
{
    test::PutFile("t/a.inf");
    test::PutFile("t/b.txt");
    EXPECT_THAT(Walk({"t", false, {{"*.txt"}, {"*.*", UfxPatternFlags::Exclusive}, {"b*"}}}),
                ElementsAre("begin t", R"(t\b.txt)", R"(t\a.inf)", R"(t\b.txt)", "end t"));
    EXPECT_THAT(Walk({"t"}, UfxWalk::AllByDefault), ElementsAre("begin t", R"(t\a.inf)", R"(t\b.txt)", "end t"));
}

TEST(UfxFileTreeScan, ReportsAPatternByNameFromTheFolderWhereItFirstMissed)
{
    test::PutFile("t/a/x1");
    EXPECT_THAT(Walk({"t", true, {{"x?"}, {"y?", UfxPatternFlags::Exclusive}}}, UfxWalk::ReportUnmatched),
                ElementsAre("begin t", R"(t\x?)", "end t", R"(begin t\a)", R"(t\a\x?)", R"(end t\a)"));
    EXPECT_THAT(Walk({R"(t\a)", false, {{"x?", UfxPatternFlags::NameOnly}}}), testing::Contains(R"(t\a\x?)"));
}

TEST(UfxFileTreeScan, TakesAHiddenFileOnlyOnRequestButCountsItAsAMatch)
{
    // Wine calls a file hidden whose name begins with a dot.
    ::SetFileAttributesA(test::PutFile("t/.x").c_str(), FILE_ATTRIBUTE_HIDDEN);
    const CUfxFileSpecList list = {"t", false, {{"*x"}}};
    EXPECT_THAT(Walk(list, UfxWalk::ReportUnmatched), ElementsAre("end t"));
    EXPECT_THAT(Walk(list, UfxWalk::None, UfxWalkInclude::Hidden), ElementsAre("begin t", R"(t\.x)", "end t"));
}

TEST(UfxFileTreeScan, RaisesForAFolderThatCannotBeListedOnlyOnRequestAndAfterItsEnd)
{
    const CUfxFileSpecList list = {"missing", true, {{"x", UfxPatternFlags::NameOnly}}};
    EXPECT_THAT(Walk(list), ElementsAre("begin missing", R"(missing\x)", "end missing"));

    RecordingScan scan;
    scan.Init(list, UfxWalk::StopOnError);
    EXPECT_THAT([&] { scan.Scan(); }, test::RaisesUfx(IDS_ERR_FOLDER_NOT_FOUND, R"(missing\)"));
    EXPECT_THAT(scan.calls, ElementsAre("begin missing", "end missing"));
    EXPECT_THROW(Walk({""}), CInvalidArgException);
}

TEST(UfxFileTreeScan, GoesAsDeepAsAPathMayBeLong)
{
    std::wstring path(LR"(\\?\)");
    std::ranges::copy(test::TempFolder(), std::back_inserter(path));
    while (path.size() < 2 * MAX_PATH)
    {
        ASSERT_TRUE(::CreateDirectoryW((path += L"\\d").c_str(), nullptr));
        const UniqueKernelHandle file(
            ::CreateFileW((path + L"\\file.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    }

    std::size_t longestFile = 0;
    for (const std::string& call : Walk({test::TempFolder(), true, {{"*.txt"}}}, UfxWalk::StopOnError))
    {
        if (call.ends_with(".txt"))
            longestFile = std::max(longestFile, call.size());
    }
    EXPECT_THAT(longestFile, testing::AnyOf(258U, 259U));
}

} // namespace
