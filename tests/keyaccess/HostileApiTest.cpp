#include "keyaccess/ApiInfo.h"
#include "keyaccess/Box.h"
#include "keyaccess/Port.h"
#include "keyaccess/SubSystem.h"
#include "resources/KeyAccessIds.h"
#include "support/Errors.h"
#include "support/Mutation.h"
#include "support/Simulator.h"

namespace
{

using namespace std::string_view_literals;

constexpr char kScenario[] =
    "port USB\n box 3-77\n entry 0 10 13 limit=5\n box 6-78\nevent 2\nserver atlas address=192.0.2.1\n";

/// Calls `read` while `function` delivers damaged copies of `answer`.
void WithDamagedAnswers(const char* function, ByteView answer, const std::function<void()>& read)
{
    test::Simulator simulator;
    test::ForEachMutation(answer, 300, [&](ByteView damaged) {
        std::string hex = damaged.empty() ? "00" : "";
        for (const std::uint8_t byte : damaged)
            hex += Printf("%02X", byte);
        simulator.SetScenario(Printf("%slie %s at=0 bytes=%s", kScenario, function, hex));
        test::Raised(read);
    });
    // A damaged name or id comes back to the library, which rightly rejects it.
    simulator.TakeRejectedCalls();
    EXPECT_EQ(simulator.OpenHandles(), 0);
}

void ReadEveryBox()
{
    zks::Port port;
    port.SetName("USB");
    for (int index = 0; index < port.GetBoxCount(); ++index)
    {
        zks::Box box;
        box.Attach(port, index);
        box.GetMasks();
        box.GetTypeName();
        box.Test(1, false);
    }
}

TEST(HostileApi, DiagnosisRecords)
{
    constexpr auto kRecords = "\x14\0\x01\0\0\x05\x03\x09\x07\x05\x78\0text%s!\0"
                              "\x1C\0\x08\0\0\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\x34\x12\0\0\0\0\0\0"
                              "\x0E\0\x28\0\0\x19\x0C\x13\x07\x06\x04\0\x01\xFF"sv;
    WithDamagedAnswers("Diagnose2 call=1", TextBytes(kRecords), [] {
        zks::SubSystem().WriteDiagnosisReport(IDS_DIAGNOSIS_EVENT_BASE, zks::SubSystem::kFirstHexEvent, false);
    });
}

TEST(HostileApi, BoxLists)
{
    WithDamagedAnswers("ListPort2", TextBytes("\0\0\0\0\x02\0\0\0\x4D\0\0\0\x03\0\0\0\x4E\0\0\0\x06\0\0\0"sv),
                       ReadEveryBox);
}

TEST(HostileApi, EntryBlocks)
{
    WithDamagedAnswers("ListBox2", TextBytes("\0\0\0\0\x03\0\x01\0\0\x11\0\0\x0A\0\0\0\x0D\0\0\0\x05\0\0\0\0\0\0\0"sv),
                       ReadEveryBox);
}

TEST(HostileApi, PortAndServerLists)
{
    WithDamagedAnswers("EnumPorts2", TextBytes("USB|\0"sv), [] { zks::SubSystem().GetPortCount(); });
    WithDamagedAnswers("EnumServers2", TextBytes("atlas|192\0"sv), [] {
        zks::ApiInfo servers;
        for (int index = 0; index < servers.GetServerCount(); ++index)
            zks::SubSystem().OpenServer(servers, index);
    });
}

} // namespace
