#include "network/ClientRights.h"

#include "support/NetworkSettings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

namespace
{

using test::kRemoteAccess;
using testing::ElementsAre;

TEST(ClientRights, AreJudgedByOneBitAndGrantedAsAWhole)
{
    kRemoteAccess.Set("a", 0x01).Set("b", 0x04).Set("c\td", 0x08).Set("e", 0xF2);
    ThisSettings settings;
    const ClientRightsTable table("Standard");

    const ClientList clients = table.Load(settings).rows;
    Rows rows;
    std::ranges::transform(clients, std::back_inserter(rows), &ClientRights::ToRow);
    EXPECT_THAT(rows, ElementsAre("Standard\tok\tok\tok", "a\tok\t -\t -", "b\t -\tok\t -", "c\td\t -\t -\tok",
                                  "e\t -\t -\t -"));

    table.Save(settings, clients);
    EXPECT_EQ(
        kRemoteAccess.Dump(),
        (test::Values{
            {"Default", "dword:31"}, {"a", "dword:3"}, {"b", "dword:4"}, {"c\td", "dword:24"}, {"e", "dword:0"}}));
}

TEST(ClientRights, KeepAStoredClientApartFromTheDefaultEntryOfTheSameName)
{
    const test::Values before = kRemoteAccess.Set("Default", 0).Set("Standard", 31).Dump();
    ThisSettings settings;
    const ClientRightsTable table("Standard");

    table.Save(settings, table.Load(settings).rows);

    EXPECT_EQ(kRemoteAccess.Dump(), before);
}

TEST(ClientRights, NeverLetTwoRowsShareAValue)
{
    const ClientRightsTable table("Standard");
    const ClientList clients{
        {"Standard", {true, true, true}}, {"pc1", {true, true, true}}, {"pc2", {true, true, true}}};
    const struct
    {
        const char* name;
        bool canCancel;
        std::optional<std::size_t> replaced;
        bool isAccepted;
    } cases[] = {
        {"pc3", true, {}, true},      {"", true, {}, false},        {"PC1", false, {}, false},
        {"dEFAULT", true, {}, false}, {"pc3", true, 1, true},       {"pc1", false, 1, true},
        {"PC1", true, 1, false},      {"PC2", false, 1, false},     {"default", true, 1, false},
        {"standard", true, 1, false}, {"Standard", false, 0, true}, {"pc3", false, 0, false},
    };
    for (const auto& [name, canCancel, replaced, isAccepted] : cases)
    {
        const ClientRights client{name, {true, true, canCancel}};
        EXPECT_EQ(table.Accepts(clients, client, replaced), isAccepted)
            << client.ToRow() << " for " << testing::PrintToString(replaced);
    }
}

TEST(ClientRights, MakeNoSecondDefaultEntryBesideOneStoredInLowerCase)
{
    const ClientRightsTable table("Standard");
    const ClientRights standard{"Standard", {true, true, true}};

    EXPECT_FALSE(table.Accepts({{"alpha", {true, true, true}}, {"default", {}}}, standard, 0));
    EXPECT_TRUE(table.Accepts({{"default", {}}, {"pc1", {true, true, true}}}, standard, 0));
}

} // namespace
