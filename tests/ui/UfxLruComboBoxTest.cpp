#include "ui/UfxLruComboBox.h"

#include "SampleDialog.h"
#include "support/RegistryValues.h"

using testing::ElementsAre;
using testing::Pair;

namespace
{

class UfxLruComboBox : public SampleDialogTest
{
protected:
    UfxLruComboBox()
    {
        settings.MakeCurrent();
        settings.SetMode(dxs::ProfilingMode::UserAndMachine);
        settings.SetProduct("DAXO-KEY");
        settings.SetVersion(3, 0);
        combo.SubclassDlgItem(IDC_SAMPLE_HISTORY, dialog);
    }

    test::Texts Enter(const char* text)
    {
        user[IDC_SAMPLE_HISTORY].Type(text);
        combo.AddToList();
        return user[IDC_SAMPLE_HISTORY].Items();
    }

    /// A list of `maximum` entries.
    void Load(std::uint64_t maximum)
    {
        const zks::Setting list{.category = SettingsCategory::DriverManagementRecent,
                                .name = "Path",
                                .type = zks::SettingType::NumberedTexts,
                                .maximum = maximum,
                                .subsection = "Folder"};
        combo.Load(list);
    }

    const test::Key stored = test::UserKey("DriverManagement\\03.00\\Recent\\Folder");
    dxs::Profiling settings{dxs::ProfilingType::MachineRegistry};
    CUfxLruComboBox combo;
};

} // namespace

TEST_F(UfxLruComboBox, KeepsTheMostRecentTextsOnceEach)
{
    Load(3);

    EXPECT_THAT(Enter(""), ElementsAre());
    EXPECT_THAT(Enter("c"), ElementsAre("c"));
    EXPECT_THAT(Enter("a"), ElementsAre("a", "c"));
    EXPECT_THAT(Enter("b"), ElementsAre("b", "a", "c"));
    EXPECT_THAT(Enter("B"), ElementsAre("b", "a", "c"));
    EXPECT_THAT(Enter("C"), ElementsAre("C", "b", "a"));
    EXPECT_THAT(Enter("d"), ElementsAre("d", "C", "b"));

    combo.Save();
    EXPECT_THAT(stored.Dump(), ElementsAre(Pair("Path1", "d"), Pair("Path2", "C"), Pair("Path3", "b")));
}

TEST_F(UfxLruComboBox, CutsALongerStoredList)
{
    stored.Set("Path1", "one").Set("Path2", "two").Set("Path3", "three").Set("Path4", "four");
    Load(2);
    EXPECT_THAT(user[IDC_SAMPLE_HISTORY].Items(), ElementsAre("one", "two"));

    user[IDC_SAMPLE_HISTORY].Select("two");
    combo.AddToList();
    combo.Save();
    EXPECT_EQ(user[IDC_SAMPLE_HISTORY].Text(), "two");
    EXPECT_THAT(stored.Dump(), ElementsAre(Pair("Path1", "two"), Pair("Path2", "one")));
}
