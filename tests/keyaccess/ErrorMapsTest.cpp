#include "base/language/LanguageModule.h"
#include "keyaccess/ApiInfo.h"
#include "keyaccess/Box.h"
#include "keyaccess/Port.h"
#include "keyaccess/SubSystem.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

using testing::StrEq;
using testing::ThrowsMessage;
using zks::api::Error;

TEST(ErrorMaps, GivesEachPortErrorItsMessage)
{
    const struct
    {
        std::uint32_t code;
        const char* message;
    } cases[] = {
        {0, "1202 - communication error with DAXO-BOX (0)."},
        {3, "1200 - port not available for DAXO-KEY."},
        {8, "1212 - no DAXO-BOX connected."},
        {15, "1202 - communication error with DAXO-BOX (15)."},
        {16, "1201 - physical error in DAXO-BOX (16)."},
        {22, "1208 - power for DAXO-BOX too small."},
        {23, "1231 - DAXO-BOX is permanently locked."},
        {24, "1230 - DAXO-BOX Limit Counter reached 0."},
        {31, "1201 - physical error in DAXO-BOX (31)."},
        {32, "1210 - DAXO-BOX port is used by another process."},
        {35, "1236 - Out of DAXO-BOX Expiration Date."},
        {105, "1202 - communication error with DAXO-BOX (105)."},
        {1213, "1213 - no DAXO-BOX with code 7. Cannot encrypt or decrypt."},
    };
    const test::App app;
    zks::Port port;
    port.SetName("COM1");
    for (const auto& [code, message] : cases)
    {
        const zks::Exception error = port.FormatError(Error{code}, {"code 7"});
        EXPECT_EQ(error.what(), std::string("ruriru64, port COM1: fatal error ZK") + message);
        EXPECT_EQ(error.GetApiError(), code < 1000 ? Error{code} : Error::None);
    }
}

TEST(ErrorMaps, GivesEachSubSystemAndInformationErrorItsMessage)
{
    const struct
    {
        std::uint32_t code;
        const char* ofSubSystem;
        const char* ofInformation = ofSubSystem;
    } cases[] = {
        {17, "1213 - no DAXO-BOX with srv. Cannot encrypt or decrypt.",
         "1202 - communication error with DAXO-BOX (17)."},
        {23, "1202 - communication error with DAXO-BOX (23)."},
        {99, "1308 - network not ready."},
        {102, "1307 - Undocumented/internal (1307, srv)."},
        {103, "1310 - Undocumented/internal (1310, srv)."},
        {105, "1306 - network server not found: srv."},
        {1305, "1305 - no network system available."},
    };
    const test::App app;
    const auto says = [](const std::string& text) {
        return ThrowsMessage<zks::Exception>(StrEq("ruriru64: fatal error ZK" + text));
    };
    for (const auto& row : cases)
    {
        EXPECT_THAT([&] { zks::SubSystem::ThrowError(Error{row.code}, "srv"); }, says(row.ofSubSystem));
        EXPECT_THAT([&] { zks::ApiInfo::ThrowError(Error{row.code}, "srv"); }, says(row.ofInformation));
    }
}

TEST(ErrorMaps, TheLocationNamesPortBoxAndEntry)
{
    const test::Simulator simulator("port LPT1");
    const dxs::ErrorLocation outer("scan", false);
    zks::Port port;
    zks::Box box;
    const auto location = [&box] { return box.FormatError(Error::BoxLocked, {}).GetLocation(); };
    EXPECT_EQ(port.FormatError(Error::BoxLocked, {}).GetLocation(), "scan");
    EXPECT_EQ(location(), "scan");

    port.SetNumber(1);
    box.Attach(port, 1);
    box.SetCurrentEntry(2);
    EXPECT_EQ(location(), "port LPT1, box 2, entry 3");

    box.Attach(port, 0);
    EXPECT_EQ(location(), "port LPT1, box 1");
}

} // namespace
