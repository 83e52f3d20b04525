#include "keyaccess/Box.h"

#include "keyaccess/ExtendedPort.h"
#include "resources/ErrorIds.h"
#include "support/Errors.h"
#include "support/Simulator.h"

#include <set>

namespace
{

using test::Raises;
using testing::ElementsAre;
using zks::BoxTestResult;
using zks::BoxType;
using zks::api::Ordinal;

class Box : public testing::Test
{
protected:
    /// Attaches the box to the first one of those that `boxes` describes.
    void Plug(const std::string& boxes)
    {
        simulator.SetScenario("port LPT1\n" + boxes);
        simulator.ClearCalls();
        port.SetName("LPT1");
        box.Attach(port, 0);
    }

    test::Simulator simulator;
    zks::Port port;
    zks::Box box;
};

TEST_F(Box, DerivesTypeAndNameFromRawTypeHeaderAndId)
{
    const struct
    {
        const char* scenario;
        BoxType type;
        const char* name;
    } cases[] = {
        {"box 1-1 type=1 noheader", BoxType::Type1, "1"}, {"box 5-1 type=3", BoxType::Type3, "3"},
        {"box 7-1 type=4", BoxType::Type4, "4"},          {"box 5-1 type=4", BoxType::Type4, "4a"},
        {"box 6-1 type=4", BoxType::Type4, "4b"},         {"box 6-1 type=6", BoxType::ExtendedEven, "4c"},
        {"box 8-1 type=2", BoxType::ExtendedEven, "2"},   {"box 7-1 type=5", BoxType::Type5, "5"},
        {"box 9-1 type=5", BoxType::ExtendedOdd, "5a"},   {"box 1-1 type=7", BoxType::ExtendedOdd, "5a"},
    };
    for (const auto& [scenario, type, name] : cases)
    {
        Plug(scenario);
        EXPECT_EQ(box.GetType(), type) << scenario;
        EXPECT_EQ(box.GetTypeName(), name) << scenario;
    }

    Plug("box 3-1 type=3 noheader");
    box.GetHeader();
    EXPECT_EQ(box.GetType(), BoxType::Type1) << "The header serves while the entries are not read.";
}

TEST_F(Box, TellsAProgrammedSerialNumberFromABlankOne)
{
    const std::pair<const char*, bool> cases[] = {
        {"2-0x00100000", false}, {"5-0x000F0001", false}, {"3-0xFF0E0000", true}, {"1-0x00100000", true},
        {"6-0x000F0001", true},  {"1-0xFF000001", false}, {"9-0", false},
    };
    for (const auto& [id, valid] : cases)
    {
        Plug(std::string("box ") + id);
        EXPECT_EQ(box.HasValidId(), valid) << id;
    }
}

TEST_F(Box, BuildsItsMasksOverTheSlotsOfItsType)
{
    const struct
    {
        const char* head;
        const char* tail;
        unsigned present, limited, visible;
    } cases[] = {
        {"type=1", "", 0x20D, 0xA0, 0x3F7},
        {"type=5", "", 0x001, 0x20, 0x001},
        {"type=3", "lie ListBox2 sub=264 at=6 bytes=0000", 0x20D, 0xA0, 0x3F7},
        {"type=3", "lie ListBox2 sub=264 at=4 bytes=0800", 0, 0, 0},
    };
    for (const auto& row : cases)
    {
        Plug(Printf("box 3-1 %s\nentry 0 1 2 limit=5\nmaster 2 1 2 days=3\nhidden 3\ndata 9 1 2\n%s", row.head,
                    row.tail));
        const zks::EntryMasks& masks = box.GetMasks();
        EXPECT_EQ(masks.present, row.present) << row.head << row.tail;
        EXPECT_EQ(masks.limited, row.limited) << row.head << row.tail;
        EXPECT_EQ(masks.visible, row.visible) << row.head << row.tail;
    }
}

TEST_F(Box, AFailedReadRaisesWithItsLocationAndLeavesNothingHalfDone)
{
    for (const int call : {1, 2})
    {
        Plug(Printf("box 3-1\nentry 4 1 2\nfail ListBox2 call=%d error=8", call));
        const auto error = test::Raised<zks::Exception>([&] { box.GetEntries(); });
        ASSERT_TRUE(error);
        EXPECT_THAT(error->what(), testing::HasSubstr(", port LPT1, box 1: "));
        EXPECT_THAT(error->what(), testing::EndsWith("1202 - communication error with DAXO-BOX (7)."));
        EXPECT_EQ(box.GetMasks().present, 1u << 4);
    }
}

TEST_F(Box, WithoutAnIdItNeverAsksTheApi)
{
    Plug("box 3-1");
    for (const int index : {zks::Box::kPlaceholder, 1})
    {
        box.Attach(port, index);
        const auto notFound = Raises(IDS_ERR_BOX_COMMUNICATION, "7");
        EXPECT_FALSE(box.HasValidId());
        EXPECT_THAT([&] { box.GetHeader(); }, notFound);
        EXPECT_THAT([&] { box.GetEntries(); }, notFound);
        EXPECT_THAT([&] { box.GetType(); }, notFound);
        EXPECT_THAT([&] { box.GetTypeName(); }, notFound);
    }
    EXPECT_EQ(simulator.CallCount(Ordinal::ListBox2), 0u);
}

TEST_F(Box, TellsItsPortWhenItLeaves)
{
    struct WatchingPort : zks::Port
    {
        void ReleaseBox(int index, zks::Box&) noexcept override { released.push_back(index); }
        std::vector<int> released;
    } watcher;
    {
        zks::Box moving;
        moving.Attach(watcher, 3);
        moving.Attach(watcher, 5);
    }
    EXPECT_THAT(watcher.released, ElementsAre(3, 5));
}

TEST_F(Box, AScanCostsTwoCallsForEachBox)
{
    constexpr int kBoxCount = 5000;
    Plug(Printf("box 3-1 copies=%d\nentry 0 1 2", kBoxCount));
    zks::ExtendedPort owner;
    owner.SetName("LPT1");
    for (int index = 0; index < owner.GetBoxCount(); ++index)
    {
        zks::Box& listed = *owner.GetOwnedBoxes().emplace_back(std::make_unique<zks::Box>());
        listed.Attach(owner, index);
        listed.GetEntries();
        listed.GetHeader();
        listed.GetTypeName();
    }
    EXPECT_EQ(simulator.CallCount(Ordinal::ListBox2), 2u * kBoxCount);
    EXPECT_EQ(simulator.Calls().size(), 2u * kBoxCount + 3);
}

class BoxHardwareTest : public Box
{
protected:
    static constexpr std::uint32_t kPass = 7;

    /// Each written event as "number: values".
    std::vector<std::string> Events() const
    {
        std::vector<std::string> events;
        for (const sim::Call& call : simulator.Calls(Ordinal::Diagnose2))
            events.push_back(Printf("%u: %s", call.value, call.detail.data()));
        return events;
    }
};

TEST_F(BoxHardwareTest, GivesEachOutcomeItsResultAndEventsAndClosesTheBox)
{
    const struct
    {
        const char* options;
        const char* faults;
        BoxTestResult result;
        std::vector<std::string> events;
        std::size_t unselections = 0;
    } cases[] = {
        {"", "", BoxTestResult::Passed, {}},
        {"locked", "", BoxTestResult::Locked, {}},
        {"error=23", "", BoxTestResult::Locked, {}},
        {"stuck", "", BoxTestResult::Failed, {"22: 50", "24: 7 15"}},
        {"spent", "", BoxTestResult::Failed, {"24: 7 24"}, 1},
        {"expired", "fail QueryEntry2 error=5", BoxTestResult::Failed, {"24: 7 35"}, 1},
        {"", "fail Open2 error=32", BoxTestResult::Failed, {"24: 7 32"}},
        {"", "fail Crypt2 call=2 error=18", BoxTestResult::Failed, {"24: 7 18"}, 1},
        {"", "fail Crypt2 call=2 error=23", BoxTestResult::Locked, {}, 1},
    };
    for (const auto& row : cases)
    {
        const std::string scenario = Printf("box 3-1 %s\nentry 2 10 13\n%s", row.options, row.faults);
        SCOPED_TRACE(scenario);
        Plug(scenario);
        EXPECT_EQ(box.Test(kPass, false), row.result);
        EXPECT_EQ(Events(), row.events);
        EXPECT_EQ(simulator.CallCount(Ordinal::UnSelect2), row.unselections);
        EXPECT_EQ(simulator.OpenHandles(), 0);
    }
}

TEST_F(BoxHardwareTest, NamesTheFirstByteThatDoesNotComeBack)
{
    Plug("box 3-1 flaw=49\nentry 0 10 13");
    EXPECT_EQ(box.Test(kPass, false), BoxTestResult::Failed);
    EXPECT_THAT(Events(), ElementsAre(testing::StartsWith("23: 50 "), "24: 7 15"));

    // The data is random: once in 256 times the forced byte is the right one.
    BoxTestResult result = BoxTestResult::Passed;
    for (int attempt = 0; attempt < 10 && result == BoxTestResult::Passed; ++attempt)
    {
        Plug("box 3-1\nentry 0 10 13\nlie Crypt2 call=2 at=0 bytes=2A");
        result = box.Test(kPass, false);
    }
    EXPECT_THAT(Events(), ElementsAre(testing::StartsWith("23: 1 42 "), "24: 7 15"));
}

TEST_F(BoxHardwareTest, PicksAmongTheEntriesThatCanEncrypt)
{
    const std::string unusable = "box 3-1\nentry 0 1 1 limit=0\ndata 1 1 1\nhidden 2\nbad 3 1 1\n";
    for (const std::string& scenario : {unusable, unusable + "entry 4 1 1\nlie ListBox2 sub=264 at=6 bytes=0400"})
    {
        Plug(scenario);
        EXPECT_EQ(box.Test(kPass, false), BoxTestResult::NothingToTest);
        EXPECT_EQ(simulator.CallCount(Ordinal::Open2), 0u);
    }

    Plug(unusable + "entry 4 1 5 limit=1\nmaster 6 1 6\nentry 7 1 7 days=9\nlie ListBox2 sub=264 at=6 bytes=FFFF");
    for (int pass = 0; pass < 200; ++pass)
        ASSERT_EQ(box.Test(pass, false), BoxTestResult::Passed);
    std::set<std::uint32_t> picked;
    for (const sim::Call& call : simulator.Calls(Ordinal::Open2))
        picked.insert(call.value);
    EXPECT_THAT(picked, ElementsAre(4, 6, 7));
}

TEST_F(BoxHardwareTest, SetsTheHighBitOnlyOnRequestAndWhereTheTypeKnowsIt)
{
    for (int type = 1; type <= 7; ++type)
    {
        for (const bool highBit : {false, true})
        {
            Plug(Printf("box 3-1 type=%d\nentry 0 10 13", type));
            EXPECT_EQ(box.Test(kPass, highBit), BoxTestResult::Passed) << type;
            EXPECT_EQ(simulator.Calls(Ordinal::Crypt2).at(0).value >> 16, highBit && type != 1 ? 0x8000u : 0u) << type;
        }
    }
}

TEST_F(BoxHardwareTest, ReadsTheEntriesAfreshButKeepsThemWhenTheBoxIsGone)
{
    Plug("box 3-1\nentry 0 10 13");
    box.GetEntries();
    simulator.SetScenario("port LPT1\nbox 3-1\nentry 1 10 14");
    EXPECT_EQ(box.Test(kPass, false), BoxTestResult::Passed);

    simulator.SetScenario("port LPT1");
    EXPECT_EQ(box.Test(kPass, false), BoxTestResult::Failed);
    EXPECT_THAT(Events(), ElementsAre("24: 7 7"));
    EXPECT_EQ(box.GetEntries().entries[0].secondCode, 14u);
    EXPECT_EQ(box.GetMasks().present, 1u << 1);
}

} // namespace
