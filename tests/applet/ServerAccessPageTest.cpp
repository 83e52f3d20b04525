#include "NetworkPageFixture.h"

namespace
{

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ServerAccessPage = NetworkPageFixture<PageBits::ServerAccess>;

TEST_F(ServerAccessPage, EditsClientsAndOnlyTheRightsOfTheDefaultEntry)
{
    kRemoteAccess.Set("atlas", 31);
    const Ids buttons{IDC_CLIENT_ADD, IDC_CLIENT_DELETE, IDC_CLIENT_MODIFY};
    const Session sheet = Show();
    const Window list = sheet[IDC_CLIENT_LIST];
    EXPECT_THAT(list.Items(), ElementsAre("Default\tok\tok\tok", "atlas\tok\tok\tok"));

    list.Select(0);
    EXPECT_THAT(Enabled(sheet, buttons), IsEmpty());
    sheet[IDC_ALLOW_CANCEL].Check(false);
    sheet[IDC_CLIENT_MODIFY].Click();

    sheet[IDC_CLIENT_NAME].Type("192.0.2.7");
    EXPECT_THAT(Enabled(sheet, buttons), ElementsAre(IDC_CLIENT_ADD));
    sheet[IDC_ALLOW_READ].Check(false);
    sheet[IDC_CLIENT_ADD].Click();

    sheet[IDC_CLIENT_NAME].Type("ATLAS");
    EXPECT_THAT(Enabled(sheet, buttons), ElementsAre(IDC_CLIENT_DELETE));
    list.Select(1);
    sheet[IDC_CLIENT_DELETE].Click();

    sheet[kApplyButton].Click();
    EXPECT_EQ(kRemoteAccess.Dump(), (Values{{"Default", "dword:7"}, {"192.0.2.7", "dword:4"}}));
    list.Select(0);
    EXPECT_FALSE(sheet[kApplyButton].IsEnabled());
}

TEST_F(ServerAccessPage, ShowsAReaderEverythingDisabled)
{
    kRemoteAccess.Set("Default", 3).Set("atlas", 31).MakeReadOnly();

    const Session sheet = Show();

    EXPECT_THAT(sheet[IDC_CLIENT_LIST].Items(), ElementsAre("Default\tok\t -\t -", "atlas\tok\tok\tok"));
    EXPECT_FALSE(IsEditable(sheet));
    ExpectOkToChangeNothing(sheet);
}

TEST_F(ServerAccessPage, WritesNothingAfterAFailedLoad)
{
    kRemoteAccess.Set("atlas", 31).Set("broken", "all").Set("zeus", 3);

    const Session sheet = Show();

    EXPECT_THAT(AnswerMessageBox(), AllOf(HasSubstr("1146"), HasSubstr("broken")));
    EXPECT_FALSE(IsEditable(sheet));
    ExpectOkToChangeNothing(sheet);
}

TEST_F(ServerAccessPage, RepeatsAFailedLoadAtTheNextActivation)
{
    kRemoteAccess.Set("broken", "all");
    const Session sheet = Show();
    AnswerMessageBox();

    kRemoteAccess.Set("broken", 4);
    sheet.SelectPage("About");
    sheet.SelectPage("Server Access");

    sheet[IDC_CLIENT_LIST].Select("broken\t -\tok\t -");
    sheet[IDC_CLIENT_DELETE].Click();
    CloseWithOk(sheet);
    EXPECT_EQ(kRemoteAccess.Dump(), (Values{{"Default", "dword:31"}}));
}

} // namespace
