// What the other tests take on trust: that the simulator notices their mistakes and follows their scenarios.

#include "simulator/Scenario.h"
#include "support/Files.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace std::chrono_literals;
using namespace zks::api;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

#define BOUND(name) Find<name##Function>(Ordinal::name)

namespace
{

constexpr char kOneBox[] = "port USB\n box 3-77\n entry 2 10 13\n";
constexpr OpenRecord kOpenOneBox{
    .access = 1 | kOpenByBoxId, .portNumber = kFirstUsbPort, .box = {77, 3}, .entryNumber = 2, .entryCode = 13};

class SimulatedLibrary : public testing::Test
{
protected:
    template <typename Function>
    Function* Find(Ordinal ordinal)
    {
        if (!m_library)
            m_library.Reset(::LoadLibraryA(kLibraryName));
        return FindExport<Function>(m_library.Get(), MAKEINTRESOURCEA(static_cast<WORD>(ordinal)));
    }

    Error LastError() { return BOUND(GetLastError)(); }

    Handle Open(const OpenRecord& record = kOpenOneBox)
    {
        return BOUND(Open2)(kLocalHandle, OpenMode::ByRecord, nullptr, 0, 0, &record);
    }

    Handle Access(const AccessRecord& record) { return BOUND(Access2)(AccessMode::Server, &record); }

    std::uint32_t ListUsb(MutableByteView buffer = {})
    {
        return BOUND(ListPort2)(kLocalHandle, PortListing::ByName, PortByName("USB"), buffer.data(), buffer.size());
    }

    test::Simulator m_simulator{kOneBox};
    UniqueModule m_library;
};

} // namespace

TEST_F(SimulatedLibrary, IsFoundOnlyWhileShownAndCanLackFunctions)
{
    m_simulator.HideLibrary();
    EXPECT_EQ(BOUND(GetVersion2), nullptr);
    EXPECT_FALSE(test::Simulator::IsLoaded());

    m_simulator.ShowLibrary();
    m_simulator.RemoveFunction(Ordinal::QueryInfo2);
    m_simulator.RemoveFunction(Ordinal::GetLastError);
    EXPECT_EQ(BOUND(GetVersion2)(kLibraryHandle), 0x0106u);
    EXPECT_EQ(BOUND(QueryInfo2), nullptr);
    EXPECT_EQ(BOUND(GetLastError), nullptr);
}

TEST_F(SimulatedLibrary, RejectsWrongSubCodesSizesAndFixedFields)
{
    EntryBlock block;
    const BoxId id = kOpenOneBox.box;
    OpenRecord dirty = kOpenOneBox;
    dirty.reserved5 = 1;
    OpenRecord wrongClass = kOpenOneBox;
    wrongClass.access = kOpenByBoxId;

    EXPECT_FALSE(BOUND(ListBox2)(kLocalHandle, BoxListing{256}, kFirstUsbPort, &id, &block, sizeof block));
    EXPECT_FALSE(BOUND(ListBox2)(kLocalHandle, BoxListing::Header, kFirstUsbPort, &id, &block, sizeof block));
    EXPECT_FALSE(BOUND(ListPort2)(kLocalHandle, PortListing::ByName, kFirstUsbPort, &block, sizeof block));
    EXPECT_FALSE(Access({.flags = 0, .clientName = "test", .server = "atlas"}));
    EXPECT_FALSE(Open(dirty));
    EXPECT_FALSE(Open(wrongClass));
    EXPECT_EQ(LastError(), Error::InvalidParameter);
    EXPECT_EQ(m_simulator.TakeRejectedCalls(), 6u);

    EXPECT_TRUE(BOUND(ListBox2)(kLocalHandle, BoxListing::Entries, kFirstUsbPort, &id, &block, sizeof block));
    EXPECT_EQ(LastError(), Error::None);
}

TEST_F(SimulatedLibrary, LogsCallsAndCountsHandlesBeyondItsUnloading)
{
    m_simulator.SetScenario(std::string(kOneBox) + "server atlas address=192.0.2.10");
    const Handle server = Access({.clientName = "test", .server = "192.0.2.10"});
    EXPECT_TRUE(Open());
    EXPECT_EQ(m_simulator.OpenHandles(), 2);
    EXPECT_TRUE(BOUND(Release2)(server));
    EXPECT_FALSE(BOUND(Release2)(server));

    m_library.Reset();
    EXPECT_FALSE(test::Simulator::IsLoaded());
    EXPECT_EQ(m_simulator.OpenHandles(), 1);
    const auto calls = m_simulator.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls.front().Detail(), "test@192.0.2.10");
    EXPECT_EQ(calls.back().error, Error::InvalidHandle);
}

TEST_F(SimulatedLibrary, FollowsAnEditedFileButNotAMistakeInIt)
{
    const std::string path = test::PutFile("edited.scenario", "port USB\nbox 3-1 copies=2");
    ::SetEnvironmentVariableA(sim::kScenarioVariable, path.c_str());
    EXPECT_EQ(ListUsb(), 24u);
    for (const char* edit : {"port USB\nbox 3-1 copies=3", "port USB\nbox 3-1 copies="})
    {
        test::PutFile(path, edit);
        m_simulator.AdvanceClock(150ms);
        EXPECT_EQ(ListUsb(), 32u) << edit;
    }
}

TEST_F(SimulatedLibrary, FaultsStrikeJustTheChosenCalls)
{
    m_simulator.SetScenario(R"(port USB
        fail ListPort2 call=2 error=32
        fail ListPort2 sub=264 error=3
        lie ListPort2 from=4 result=999 at=4 bytes=AABBCC)");
    std::array<std::uint8_t, 7> buffer{};
    std::vector<std::uint32_t> answers;
    for (int i = 0; i < 5; ++i)
        answers.push_back(ListUsb(std::span(buffer).first(6)));

    EXPECT_THAT(answers, ElementsAre(8, 0, 8, 999, 999));
    EXPECT_EQ(m_simulator.Calls()[1].error, Error::PortInUse);
    EXPECT_THAT(buffer, ElementsAre(0, 0, 0, 0, 0xAA, 0xBB, 0));
}

TEST_F(SimulatedLibrary, EncryptsReversiblyWithinTheLimitsOfTheEntry)
{
    const Handle box = Open();
    const CryptRecord record{.selectionCode = 4711};
    Bytes data(50);
    const auto crypt = [&] { return BOUND(Crypt2)(box, 0, data.data(), &record, data.size(), nullptr); };
    EXPECT_TRUE(crypt());
    EXPECT_THAT(data, testing::Each(testing::Ne(0)));
    EXPECT_TRUE(crypt());
    EXPECT_THAT(data, testing::Each(0));

    const std::pair<const char*, Error> cases[] = {{"limit=0", Error::LimitReached},
                                                   {"days=0", Error::Expired},
                                                   {"expires=2001-12-31", Error::Expired},
                                                   {"expires=2999-01-01", Error::None}};
    for (const auto& [limit, error] : cases)
    {
        m_simulator.SetScenario(std::string("port USB\n box 3-77\n entry 2 10 13 ") + limit);
        crypt();
        EXPECT_EQ(LastError(), error) << limit;
    }
}

TEST(ScenarioText, TheExampleIsValidAndMistakesNameTheirLine)
{
    EXPECT_EQ(sim::ParseScenario(test::Simulator::ExampleScenario()).servers.size(), 2u);

    const std::pair<const char*, const char*> cases[] = {
        {"prot USB", "line 1: unknown keyword \"prot\""},
        {"# a comment\n\nport USB adress=1", "line 3: unexpected \"adress=1\""},
        {"port USB bus=256", "bad number \"256\""},
        {"port Dock", "number= is needed"},
        {"port USB\nserver atlas\nbox 3-1", "line 3: a box needs a port"},
        {"port USB\nbox 3-1 copies=2\nbox 3-2", "a second box"},
        {"fail Crypt error=1", "unknown function"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { sim::ParseScenario(text); }, ThrowsMessage<std::runtime_error>(HasSubstr(message)));
}
