#include "base/Parsing.h"

#include "base/Exception.h"
#include "framework/Ascii.h"
#include "framework/Text.h"
#include "resources/ErrorIds.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace dxs
{

namespace
{

constexpr std::size_t kHexDigitsPerByte = 2;
constexpr std::size_t kMaxOctalEscapeDigits = 3;
constexpr std::size_t kSignificantKeywordLength = 32;
constexpr std::size_t kBytesInFourthGuidGroup = 2;
constexpr std::uint32_t kLargestNumber = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kLargestGuidWord = std::numeric_limits<std::uint16_t>::max();

struct Escape
{
    char letter;
    std::string_view meaning;
};

constexpr Escape kEscapes[] = {
    {'t', "\t"},  {'v', "\v"}, {'b', "\b"}, {'r', "\r"}, {'f', "\f"},   {'a', "\a"},
    {'\\', "\\"}, {'?', "?"},  {'\'', "'"}, {'"', "\""}, {'n', "\r\n"},
};

bool IsLineEnd(char character)
{
    return character == '\r' || character == '\n';
}

bool IsBlankOrTab(char character)
{
    return character == ' ' || character == '\t';
}

bool IsBlank(char character)
{
    return IsBlankOrTab(character) || (IsLineEnd(character) && SystemInfo::AreFileApisAnsi());
}

bool IsDigit(char character, unsigned base = kDecimal)
{
    return DigitValue(character, base).has_value();
}

std::string LowByteOf(std::string_view digits, unsigned base)
{
    unsigned value = 0;
    for (const char digit : digits)
        value = value * base + DigitValue(digit, base).value();
    return {static_cast<char>(value)};
}

ScannedFileName CompleteFileName(FileString name, ScanFlags flags, const StringBase& defaultExtension,
                                 const FileString& baseFolder)
{
    bool hasExtension = !name.GetExtension().empty();
    // A trailing dot is how the user asks for no extension at all.
    if (!hasExtension && !defaultExtension.empty() && !name.ends_with('.'))
    {
        name.append(defaultExtension);
        hasExtension = true;
    }

    const bool makeFull = HasAny(flags, ScanFlags::FullPath);
    const bool hasFolder = makeFull || name.find_first_of(FileString::Separators()) != FileString::npos;
    if (makeFull && baseFolder.empty())
    {
        name.MakeFullPath();
    }
    else if (makeFull && !name.IsAbsolute())
    {
        const FileString relativeName = std::exchange(name, baseFolder);
        name.Append(relativeName);
    }

    const bool hasWildcard = name.find_first_of("?*") != FileString::npos;
    return {std::move(name), hasWildcard, hasFolder, hasExtension};
}

} // namespace

/// A 32-bit number that sticks at the largest value when it overflows.
class Parsing::Number
{
public:
    Number(std::string_view digits, unsigned base)
    {
        for (const char digit : digits)
            Set(std::uint64_t{m_value} * base + DigitValue(digit, base).value());
    }

    void Increment() { Set(std::uint64_t{m_value} + 1); }

    std::uint32_t Value() const { return m_value; }
    bool Overflowed() const { return m_overflowed; }

private:
    void Set(std::uint64_t value)
    {
        m_overflowed = m_overflowed || value > kLargestNumber;
        m_value = m_overflowed ? kLargestNumber : static_cast<std::uint32_t>(value);
    }

    std::uint32_t m_value = 0;
    bool m_overflowed = false;
};

Parsing::Parsing(const char* text)
{
    SetText(text);
}

void Parsing::SetText(const char* text)
{
    m_tokenStart = m_tokenEnd = m_current = text ? text : "";
}

void Parsing::Advance(std::size_t count)
{
    for (; count > 0 && !AtEnd(); --count)
        ++m_current;
}

void Parsing::SkipBlanks()
{
    while (IsBlank(*m_current))
        ++m_current;
}

bool Parsing::AtEnd(ScanFlags flags)
{
    return PeekChar(flags) == '\0';
}

char Parsing::PeekChar(ScanFlags flags)
{
    SkipBlanksIfAsked(flags);
    return *m_current;
}

char Parsing::NextChar(ScanFlags flags)
{
    Advance(1);
    return PeekChar(flags);
}

bool Parsing::SkipChar(char character, ScanFlags flags)
{
    if (AtEnd(flags) || *m_current != character)
        return false;
    NextChar(flags);
    return true;
}

void Parsing::ExpectChar(char character, ScanFlags flags)
{
    if (!SkipChar(character, flags))
    {
        m_tokenStart = m_current;
        Fail(IDS_ERR_BAD_SPECIFICATION, TokenEnd::NextBlank);
    }
}

void Parsing::ExpectEndOfLine(ScanFlags flags)
{
    if (!AtEnd(flags))
    {
        m_tokenStart = m_current;
        Fail(IDS_ERR_END_OF_LINE_EXPECTED, TokenEnd::EndOfText);
    }
}

void Parsing::SetTokenEnd(TokenEnd end)
{
    const char* endOfText = m_tokenStart + std::strlen(m_tokenStart);
    const char* nextBlank = std::find_if(m_tokenStart, endOfText, IsBlank);
    switch (end)
    {
    case TokenEnd::EndOfText:
        m_tokenEnd = endOfText;
        break;
    case TokenEnd::NextBlank:
        m_tokenEnd = nextBlank;
        break;
    case TokenEnd::Current:
        m_tokenEnd = m_current;
        break;
    case TokenEnd::NextBlankOrCurrent:
        m_tokenEnd = std::min(nextBlank, m_current);
        break;
    }
}

StringBase Parsing::GetToken()
{
    if (m_tokenEnd < m_tokenStart)
        SetTokenEnd(TokenEnd::NextBlank);
    return std::string(m_tokenStart, m_tokenEnd);
}

StringBase Parsing::GetToken(TokenEnd end)
{
    SetTokenEnd(end);
    return GetToken();
}

void Parsing::ThrowError(ErrorCode code, const StringBase& text)
{
    throw Exception(code, GetToken(), text);
}

int Parsing::ScanKeyword(std::string_view keywords, ScanFlags flags)
{
    BeginToken(flags);
    std::string word;
    while (IsAsciiLetter(*m_current) || (HasAny(flags, ScanFlags::KeywordDigits) && IsDigit(*m_current)))
        word += ToLowerAscii(*m_current++);
    if (word.empty())
        return kNoWord;
    word.resize(std::min(word.size(), kSignificantKeywordLength));

    const bool whole = HasAny(flags, ScanFlags::WholeKeyword);
    const auto matches = [&](std::string_view keyword) { return whole ? keyword == word : keyword.starts_with(word); };
    const std::vector<std::string_view> list = Split(keywords, '\t');
    const auto match = std::ranges::find_if(list, matches);
    if (match == list.end())
    {
        m_current = m_tokenStart;
        return kUnknownKeyword;
    }
    if (!whole && std::any_of(match + 1, list.end(), matches))
        Fail(IDS_ERR_AMBIGUOUS_SPECIFICATION, TokenEnd::Current);
    SkipBlanksIfAsked(flags);
    return static_cast<int>(match - list.begin()) + 1;
}

std::uint32_t Parsing::ScanDecimal(ScanFlags flags, std::uint32_t maximum)
{
    BeginToken(flags);
    ExpectDigit(kDecimal, IDS_ERR_DECIMAL_EXPECTED);
    const Number number(TakeDigits(kDecimal), kDecimal);
    return EndNumber(number, flags, maximum, TokenEnd::Current);
}

std::uint32_t Parsing::ScanFixedPoint(ScanFlags flags, std::uint32_t maximum, unsigned decimals,
                                      const NumberFormat& format)
{
    BeginToken(flags);
    ExpectDigit(kDecimal, IDS_ERR_DECIMAL_EXPECTED);
    std::string digits(TakeDigits(kDecimal));
    while (HasAny(flags, ScanFlags::Grouping) && SkipChar(format.thousandsSeparator))
    {
        const std::string_view group = TakeDigits(kDecimal);
        if (group.size() != format.groupSize)
            Fail(IDS_ERR_DECIMAL_EXPECTED, TokenEnd::Current);
        digits += group;
    }

    std::string fraction(SkipChar(format.decimalSeparator) ? TakeDigits(kDecimal) : "");
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');

    Number number(digits + fraction, kDecimal);
    if (roundUp)
        number.Increment();
    return EndNumber(number, flags, maximum, TokenEnd::NextBlank);
}

std::uint32_t Parsing::ScanNumber(ScanFlags flags, std::uint32_t maximum)
{
    BeginToken(flags);
    const bool leadingZero = *m_current == '0';
    const bool prefixed = leadingZero && ToLowerAscii(m_current[1]) == 'x';
    if (prefixed)
        Advance(std::strlen("0x"));

    unsigned base = kDecimal;
    if (prefixed || HasAny(flags, ScanFlags::Hexadecimal))
        base = kHexadecimal;
    else if (leadingZero && HasAny(flags, ScanFlags::Octal))
        base = kOctal;

    ExpectDigit(base, IDS_ERR_NUMBER_EXPECTED);
    const Number number(TakeDigits(base), base);
    return EndNumber(number, flags & ScanFlags::SkipBlanks, maximum, TokenEnd::Current);
}

std::size_t Parsing::ScanHex(std::span<std::uint8_t> bytes, ScanFlags flags)
{
    BeginToken(flags);
    const std::size_t room = bytes.size() * kHexDigitsPerByte;
    const std::string_view digits = TakeDigits(kHexadecimal, room);
    if (digits.size() < room && HasAny(flags, ScanFlags::AllDigits))
        Fail(IDS_ERR_NUMBER_EXPECTED, TokenEnd::NextBlank);

    std::ranges::fill(bytes, 0);
    std::size_t place = room - digits.size();
    for (const char digit : digits)
    {
        std::uint8_t& byte = bytes[place++ / kHexDigitsPerByte];
        byte = static_cast<std::uint8_t>(byte * kHexadecimal + DigitValue(digit, kHexadecimal).value());
    }
    SkipBlanksIfAsked(flags);
    return (digits.size() + 1) / kHexDigitsPerByte;
}

GUID Parsing::ScanGuid(ScanFlags flags)
{
    SkipBlanksIfAsked(flags);
    const bool braces = HasAny(flags, ScanFlags::Braces);
    if (braces)
        ExpectChar('{');

    GUID guid{};
    guid.Data1 = ScanNumber(ScanFlags::Hexadecimal);
    ExpectChar('-');
    guid.Data2 = static_cast<std::uint16_t>(ScanNumber(ScanFlags::Hexadecimal, kLargestGuidWord));
    ExpectChar('-');
    guid.Data3 = static_cast<std::uint16_t>(ScanNumber(ScanFlags::Hexadecimal, kLargestGuidWord));
    ExpectChar('-');
    ScanHex(std::span(guid.Data4).first(kBytesInFourthGuidGroup));
    ExpectChar('-');
    ScanHex(std::span(guid.Data4).subspan(kBytesInFourthGuidGroup));

    if (braces)
        ExpectChar('}');
    SkipBlanksIfAsked(flags);
    return guid;
}

StringBase Parsing::ScanString(ScanFlags flags, std::uint32_t maxLength, std::uint64_t user)
{
    StringState state;
    state.maxLength = maxLength;
    state.flags = flags;
    state.user = user;

    const bool quoted = OpenString(state);
    if (!BeginString(state))
        FailString(state, state.error);
    if (quoted)
        ScanQuotedString(state);
    else
        ScanUnquotedString(state);
    if (!EndString(state))
        FailString(state, state.error);

    state.output.shrink_to_fit();
    return std::move(state.output);
}

ScannedFileName Parsing::ScanFileName(ScanFlags flags, const StringBase& defaultExtension, const FileString& baseFolder)
{
    m_tokenStart = m_current;
    if (AtEnd())
        throw Exception(IDS_ERR_FILE_SPEC_EXPECTED);

    const bool quoted = SkipChar('"');
    const char* unquotedEnds = HasAny(flags, ScanFlags::RestOfText) ? "" : " \t/";
    const std::size_t length = std::strcspn(m_current, quoted ? "\"" : unquotedEnds);
    if (length == 0)
        Fail(IDS_ERR_BAD_SPECIFICATION, TokenEnd::EndOfText);

    ScannedFileName result = CompleteFileName(FileString(m_current, length), flags, defaultExtension, baseFolder);
    if (result.hasWildcard && !HasAny(flags, ScanFlags::Wildcards))
    {
        m_tokenStart = m_current;
        Fail(IDS_ERR_BAD_SPECIFICATION, TokenEnd::EndOfText);
    }
    Advance(length);
    if (quoted)
        SkipChar('"');
    return result;
}

bool Parsing::BeginString(StringState&)
{
    return true;
}

bool Parsing::EndString(StringState&)
{
    return true;
}

bool Parsing::ScanEscape(StringState&)
{
    return false;
}

void Parsing::AppendToString(StringState& state, std::string_view characters)
{
    if (static_cast<std::int32_t>(state.count) >= static_cast<std::int32_t>(state.maxLength))
        FailString(state, IDS_ERR_STRING_TOO_LONG);
    state.output.append(characters);
}

void Parsing::SkipBlanksIfAsked(ScanFlags flags)
{
    if (HasAny(flags, ScanFlags::SkipBlanks))
        SkipBlanks();
}

void Parsing::BeginToken(ScanFlags flags)
{
    SkipBlanksIfAsked(flags);
    m_tokenStart = m_current;
}

void Parsing::Fail(ErrorCode code, TokenEnd end)
{
    SetTokenEnd(end);
    ThrowError(code);
}

void Parsing::ExpectDigit(unsigned base, ErrorCode code)
{
    if (!IsDigit(*m_current, base))
        Fail(code, TokenEnd::NextBlank);
}

std::string_view Parsing::TakeDigits(unsigned base, std::size_t maxCount)
{
    const char* start = m_current;
    for (; maxCount > 0 && IsDigit(*m_current, base); --maxCount)
        ++m_current;
    return {start, m_current};
}

std::uint32_t Parsing::EndNumber(const Number& number, ScanFlags flags, std::uint32_t maximum, TokenEnd end)
{
    const bool overflowed = number.Overflowed() && !HasAny(flags, ScanFlags::Saturate);
    if (overflowed || (maximum != kNoMaximum && number.Value() > maximum))
        Fail(IDS_ERR_OUT_OF_RANGE, end);
    SkipBlanksIfAsked(flags);
    return number.Value();
}

/// Moves to the string's first character and tells whether the string is quoted.
bool Parsing::OpenString(StringState& state)
{
    m_tokenStart = m_current;
    const bool afterBlank = IsBlank(*m_current);
    SkipBlanksIfAsked(state.flags);
    if (afterBlank && HasAny(state.flags, ScanFlags::EndAtBlank) && *m_current != '"')
    {
        m_current = m_tokenStart;
        FailString(state, IDS_ERR_MISSING_SPECIFICATION);
    }

    m_tokenStart = m_current;
    if (SkipChar('"'))
        return true;
    if (AtEnd())
        FailString(state, IDS_ERR_MISSING_SPECIFICATION);
    if (HasAny(state.flags, ScanFlags::Quoted))
        FailString(state, IDS_ERR_BAD_SPECIFICATION);
    return false;
}

void Parsing::ScanUnquotedString(StringState& state)
{
    const bool endAtBlank = HasAny(state.flags, ScanFlags::EndAtBlank);
    while (!AtEnd() && state.output.size() < state.maxLength && !(endAtBlank && IsBlankOrTab(*m_current)))
        ScanStringCharacter(state);
}

void Parsing::ScanQuotedString(StringState& state)
{
    AppendQuoteIfRaw(state);
    while (!AtEnd() && state.output.size() < state.maxLength)
    {
        if (!SkipChar('"'))
            ScanStringCharacter(state);
        else if (!OpenNextPart(state))
            return;
    }
    if (!SkipChar('"'))
    {
        m_current = m_tokenStart;
        FailString(state, IDS_ERR_STRING_NOT_CLOSED);
    }
    SkipBlanksIfAsked(state.flags);
}

/// Behind a closing quote: whether another quoted part continues the string.
bool Parsing::OpenNextPart(StringState& state)
{
    SkipBlanksIfAsked(state.flags);
    if (SkipLineBreak(state.flags))
    {
        AppendToString(state, HasAny(state.flags, ScanFlags::Raw) ? "\\n" : "\r\n");
        SkipBlanksIfAsked(state.flags);
    }
    else
    {
        AppendQuoteIfRaw(state);
    }
    if (!SkipChar('"'))
        return false;
    AppendQuoteIfRaw(state);
    return true;
}

void Parsing::ScanStringCharacter(StringState& state)
{
    if (SkipLineBreak(state.flags))
    {
        AppendToString(state, "\r\n");
        return;
    }

    const char* start = m_current++;
    if (static_cast<unsigned char>(*start) < ' ')
        FailString(state, IDS_ERR_STRING_NOT_CLOSED);
    if (*start == '\\')
    {
        if (!HasAny(state.flags, ScanFlags::Raw))
            return AppendEscape(state);
        Advance(1);
    }
    AppendToString(state, {start, m_current});
}

void Parsing::AppendEscape(StringState& state)
{
    if (ScanEscape(state))
        return;
    if (state.error != 0)
        FailString(state, state.error);

    if (const auto* escape = std::ranges::find(kEscapes, *m_current, &Escape::letter); escape != std::end(kEscapes))
    {
        ++m_current;
        AppendToString(state, escape->meaning);
    }
    else if (IsDigit(*m_current, kOctal))
    {
        AppendToString(state, LowByteOf(TakeDigits(kOctal, kMaxOctalEscapeDigits), kOctal));
    }
    else if (SkipChar('x'))
    {
        AppendToString(state, LowByteOf(TakeDigits(kHexadecimal), kHexadecimal));
    }
}

void Parsing::AppendQuoteIfRaw(StringState& state)
{
    if (HasAny(state.flags, ScanFlags::Raw))
        AppendToString(state, "\"");
}

/// A carriage return and a line feed, in either order, count as one line break.
bool Parsing::SkipLineBreak(ScanFlags flags)
{
    if (!HasAny(flags, ScanFlags::LineBreaks) || !IsLineEnd(*m_current))
        return false;
    SkipChar(*m_current++ == '\r' ? '\n' : '\r');
    return true;
}

void Parsing::FailString(StringState& state, ErrorCode code)
{
    state.error = code;
    EndString(state);
    Fail(code, TokenEnd::EndOfText);
}

} // namespace dxs
