#include "install/ports/ZkDriverProfileParse.h"

#include "ui/UfxException.h"

std::uint32_t CZkDriverProfileParse::ReadNumber()
{
    try
    {
        return ParseNumber(UfxNumber::Hexadecimal | UfxNumber::NoOverflowError);
    }
    catch (const CUfxException&)
    {
        return 0;
    }
}

char CZkDriverProfileParse::PeekUpper() const
{
    const char next = Peek();
    return next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
}

void CZkDriverProfileParse::SkipOption()
{
    constexpr std::string_view kOptionEnds = " \t,/";
    while (!AtEnd() && kOptionEnds.find(Peek()) == std::string_view::npos)
        Advance();
}

void CZkDriverProfileParse::SkipSeparator()
{
    SkipBlanks();
    Accept(',');
    SkipBlanks();
}
