#include "network/FirmUserCode.h"

namespace
{

constexpr std::uint32_t kLargestCode = 0xFFFFFF;
constexpr char kMarker = 'M';

FirmUserCode ScanCode(CUfxParse& parser, FirmUserCode::Marker marker)
{
    FirmUserCode code;
    code.isMarked = marker == FirmUserCode::Marker::Allowed && parser.Accept(kMarker);
    code.firmCode = parser.ParseNumber(UfxNumber::SkipBlanks, kLargestCode);
    parser.Expect(':');
    code.userCode = parser.ParseNumber(UfxNumber::SkipBlanks, kLargestCode);
    return code;
}

} // namespace

FirmUserCode FirmUserCode::ParseStart(std::string_view text, Marker marker)
{
    CUfxParse parser(text);
    return ScanCode(parser, marker);
}

FirmUserCode FirmUserCode::Parse(std::string_view text, Marker marker)
{
    CUfxParse parser(text);
    const FirmUserCode code = ScanCode(parser, marker);
    parser.ExpectEnd();
    return code;
}

CString FirmUserCode::ToText() const
{
    const CString codes = Printf("%u:%u", firmCode, userCode);
    return isMarked ? kMarker + codes : codes;
}
