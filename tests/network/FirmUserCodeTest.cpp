#include "network/FirmUserCode.h"

#include "resources/ErrorIds.h"
#include "support/UfxErrors.h"

namespace
{

using enum FirmUserCode::Marker;

TEST(FirmUserCode, IsWrittenInDecimalHoweverItWasTyped)
{
    EXPECT_EQ(FirmUserCode::Parse(" 0x10 : 0xFFFFFF ", Refused).ToText(), "16:16777215");
    EXPECT_EQ(FirmUserCode::Parse("M007:0", Allowed).ToText(), "M7:0");
    EXPECT_EQ(FirmUserCode::ParseStart("5:7\tanything", Refused).ToText(), "5:7");
}

TEST(FirmUserCode, SaysWhatIsWrongWithAText)
{
    const struct
    {
        const char* text;
        FirmUserCode::Marker marker;
        UINT error;
    } cases[] = {
        {"", Allowed, IDS_ERR_NUMBER_EXPECTED},           {"5", Allowed, IDS_ERR_BAD_SPECIFICATION},
        {"5:7 x", Allowed, IDS_ERR_END_OF_LINE_EXPECTED}, {"16777216:1", Allowed, IDS_ERR_OUT_OF_RANGE},
        {"1:0x1000000", Allowed, IDS_ERR_OUT_OF_RANGE},   {"M5:7", Refused, IDS_ERR_NUMBER_EXPECTED},
        {" M5:7", Allowed, IDS_ERR_NUMBER_EXPECTED},      {"m5:7", Allowed, IDS_ERR_NUMBER_EXPECTED},
    };
    for (const auto& each : cases)
        EXPECT_THAT([&] { FirmUserCode::Parse(each.text, each.marker); }, test::RaisesUfx(each.error)) << each.text;
}

} // namespace
