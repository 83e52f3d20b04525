#include "base/VersionBanner.h"

#include "language/LanguageModule.h"

#include <gtest/gtest.h>

using dxs::VersionBanner;

TEST(VersionBanner, TheLevelAddsAStageOrALetter)
{
    // From 1 to 399 the hundreds choose the stage and the rest is its level: 250 gives Beta and
    // 50. From 501 to 526 the level adds a letter from 'a' to 'z'; the other levels shown add
    // nothing.
    const std::pair<int, const char*> cases[] = {
        {-1, "5.01"},
        {0, "5.01"},
        {1, "5.01Concept (Level 1)"},
        {100, "5.01Alpha (Level 0)"},
        {250, "5.01Beta (Level 50)"},
        {399, "5.01Gamma (Level 99)"},
        {400, "5.01"},
        {500, "5.01"},
        {501, "5.01a"},
        {526, "5.01z"},
        {527, "5.01"},
    };
    for (const auto& [level, expected] : cases)
        EXPECT_EQ(VersionBanner::FormatVersion(5, 1, level), expected);
    EXPECT_EQ(VersionBanner::FormatVersion(5, 123, 500), "5.123");
}

TEST(VersionBanner, CompletesYearsOfTwoDigits)
{
    EXPECT_EQ(VersionBanner(5, 1, 14, 500, 5, 11, 4, 89).GetText(), "Version 5.01 of Nov/04/2005");

    // Years from 70 to 99 belong to 1900, lower ones to 2000, and 105 stays as it is. Equal years
    // appear once.
    const std::tuple<int, int, std::string> cases[] = {
        {89, 5, "1989 - 2005"}, {5, 2005, "2005"}, {69, 99, "2069 - 2099"}, {70, 105, "1970 - 105"}};
    for (const auto& [firstYear, year, expected] : cases)
    {
        EXPECT_EQ(VersionBanner(5, 1, 14, 500, year, 11, 4, firstYear).GetMakerText(),
                  "Copyright (C) " + expected + " by DAXO-SYSTEMS AG");
    }
}

TEST(VersionBanner, WithoutAMonthThereIsOnlyTheVersion)
{
    const VersionBanner banner(6, 10, 0, 507, 5, 0, 14, 89);
    EXPECT_EQ(banner.GetText(), "6.10g");
    EXPECT_EQ(banner.GetMakerText(), "");
    // A month without a name is shown as its number.
    EXPECT_EQ(VersionBanner::FormatDate(2005, 13, 4), "13/04/2005");
}

TEST(VersionBanner, ALanguageModuleTranslatesAndReorders)
{
    test::App app;
    app.SpeakGerman();
    EXPECT_EQ(VersionBanner(5, 1, 14, 500, 5, 12, 4, 89).GetText(), "04. Dez 2005: Version 5.01");
}
