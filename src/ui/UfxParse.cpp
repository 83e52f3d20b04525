#include "ui/UfxParse.h"

#include "base/FileString.h"
#include "framework/Ascii.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr std::uint32_t kLargestNumber = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxWordLength = 32;
constexpr std::string_view kWildcards = "*?";
constexpr std::size_t kDriveLength = 2; // "C:"

bool IsBlank(char character)
{
    constexpr char kNoBreakSpace = '\xA0';
    return character == ' ' || character == '\t' || (character == kNoBreakSpace && ::AreFileApisANSI());
}

bool EndsPath(char character, bool quoted)
{
    if (character == '\0' || std::string_view("\t\n\v\f\r<>|").find(character) != std::string_view::npos)
        return true;
    return !quoted && (character == '/' || IsBlank(character));
}

/// What `path`, which has no drive, gives of folder, name and extension. Only a path that starts at the root or holds
/// "." or ".." counts as giving a folder.
UfxPathPart FindGivenParts(std::string_view path)
{
    UfxPathPart given = path.starts_with('\\') ? UfxPathPart::Folder : UfxPathPart::None;
    for (const std::string_view component : Split(path, '\\'))
    {
        const bool isFolder = component == "." || component == "..";
        if (isFolder)
            given |= UfxPathPart::Folder;
        SetFlags(given, UfxPathPart::Name, !component.empty());
        SetFlags(given, UfxPathPart::Extension, !isFolder && component.find('.', 1) != std::string_view::npos);
    }
    return given;
}

/// Checks the drive letter of `path`, if it has one, and writes it in upper case.
UfxFileSpec DescribePath(CString path)
{
    const bool hasDrive = path.size() >= kDriveLength && path[1] == ':';
    if (hasDrive)
    {
        ::CharUpperBuffA(path.data(), 1);
        if (!IsAsciiLetter(path.front()))
            UfxThrowException1(IDS_ERR_INVALID_DRIVE, path.substr(0, kDriveLength));
    }

    UfxPathPart given = FindGivenParts(std::string_view(path).substr(hasDrive ? kDriveLength : 0));
    SetFlags(given, UfxPathPart::Drive, hasDrive);
    const bool hasWildcard = path.find_first_of(kWildcards) != CString::npos;
    return {std::move(path), given, hasWildcard};
}

bool HasWildcardInFolder(std::string_view path)
{
    return path.find('\\', path.find_first_of(kWildcards)) != std::string_view::npos;
}

CString MakeFullPathOrRaise(const CString& path)
{
    // A path that Windows cannot complete, mostly for its length, comes back as it was.
    CString full = UfxMakeFullPath(path);
    if (!dxs::FileString(full).IsAbsolute())
        UfxThrowException1(IDS_ERR_BAD_PATH, path);
    return full;
}

} // namespace

void CUfxParse::SetText(std::string_view text)
{
    m_text = text.substr(0, text.find('\0'));
    m_position = 0;
    BeginToken();
}

void CUfxParse::Advance()
{
    if (!AtEnd())
        ++m_position;
}

bool CUfxParse::Accept(char character)
{
    if (AtEnd() || Peek() != character)
        return false;
    Advance();
    return true;
}

void CUfxParse::SkipBlanks()
{
    while (IsBlank(Peek()))
        Advance();
}

void CUfxParse::Expect(char character)
{
    BeginToken();
    if (!Accept(character))
        ThrowAt(UfxTokenEnd::NextBlank, IDS_ERR_BAD_SPECIFICATION);
}

void CUfxParse::ExpectEnd()
{
    SkipBlanks();
    BeginToken();
    if (!AtEnd())
        ThrowAt(UfxTokenEnd::EndOfText, IDS_ERR_END_OF_LINE_EXPECTED);
}

void CUfxParse::BeginToken()
{
    m_tokenStart = m_position;
    m_tokenEnd.reset();
}

void CUfxParse::MarkToken(UfxTokenEnd end)
{
    const bool withinRead = end == UfxTokenEnd::Position || end == UfxTokenEnd::NextBlankOrPosition;
    const bool toBlank = end == UfxTokenEnd::NextBlank || end == UfxTokenEnd::NextBlankOrPosition;
    const std::size_t limit = withinRead ? m_position : m_text.size();

    std::size_t tokenEnd = m_tokenStart;
    while (tokenEnd < limit && !(toBlank && IsBlank(m_text[tokenEnd])))
        ++tokenEnd;
    m_tokenEnd = tokenEnd;
}

CUfxParse::Range CUfxParse::GetTokenRange()
{
    if (!m_tokenEnd)
        MarkToken(UfxTokenEnd::NextBlank);
    return {m_tokenStart, m_tokenEnd.value_or(m_tokenStart)};
}

CString CUfxParse::GetToken()
{
    const auto [start, end] = GetTokenRange();
    return m_text.substr(start, end - start);
}

CString CUfxParse::GetToken(UfxTokenEnd end)
{
    MarkToken(end);
    return GetToken();
}

void CUfxParse::ThrowError(UINT code, const CString& insert2)
{
    UfxThrowException2(code, GetToken(), insert2);
}

void CUfxParse::ThrowAt(UfxTokenEnd end, UINT code)
{
    MarkToken(end);
    ThrowError(code);
}

int CUfxParse::ParseKeyword(std::string_view keywords, UfxKeyword flags)
{
    const bool skipBlanks = HasAny(flags, UfxKeyword::SkipBlanks);
    if (skipBlanks)
        SkipBlanks();
    BeginToken();
    const CString word = ReadWord(flags);
    if (word.empty())
        return kNoWord;

    const bool exact = HasAny(flags, UfxKeyword::Exact);
    const auto matches = [&](std::string_view keyword) { return exact ? keyword == word : keyword.starts_with(word); };
    const auto list = Split(keywords, '\t');
    const auto match = std::ranges::find_if(list, matches);
    if (match == list.end())
    {
        m_position = m_tokenStart;
        return kUnknownKeyword;
    }
    if (!exact && std::any_of(match + 1, list.end(), matches))
        ThrowAt(UfxTokenEnd::Position, IDS_ERR_AMBIGUOUS_SPECIFICATION);

    if (skipBlanks)
        SkipBlanks();
    return static_cast<int>(match - list.begin()) + 1;
}

CString CUfxParse::ReadWord(UfxKeyword flags)
{
    CString word;
    for (; IsAsciiLetter(Peek()) || (HasAny(flags, UfxKeyword::WithDigits) && DigitValue(Peek(), kDecimal)); Advance())
    {
        if (word.size() < kMaxWordLength)
            word += ToLowerAscii(Peek());
    }
    return word;
}

std::uint32_t CUfxParse::ParseDecimal(UfxNumber flags, std::uint32_t maximum)
{
    BeginNumber(flags);
    return FinishNumber(ReadDecimal(flags, IDS_ERR_DECIMAL_EXPECTED), flags, maximum);
}

std::uint32_t CUfxParse::ParseNumber(UfxNumber flags, std::uint32_t maximum)
{
    BeginNumber(flags);
    const bool hasPrefix = Accept('0') && (Accept('x') || Accept('X'));
    if (!hasPrefix)
        m_position = m_tokenStart;

    if (hasPrefix || HasAny(flags, UfxNumber::Hexadecimal))
        return FinishNumber(ReadDigits(kHexadecimal, flags), flags, maximum);
    if (Peek() == '0' && HasAny(flags, UfxNumber::Octal))
        return FinishNumber(ReadDigits(kOctal, flags), flags, maximum);
    return FinishNumber(ReadDecimal(flags, IDS_ERR_NUMBER_EXPECTED), flags, maximum);
}

void CUfxParse::BeginNumber(UfxNumber flags)
{
    if (HasAny(flags, UfxNumber::SkipBlanks))
        SkipBlanks();
    BeginToken();
}

std::uint32_t CUfxParse::ReadDecimal(UfxNumber flags, UINT noDigitError)
{
    constexpr std::uint64_t kOverflow = std::uint64_t{kLargestNumber} + 1;

    if (!DigitValue(Peek(), kDecimal))
        ThrowAt(UfxTokenEnd::NextBlank, noDigitError);

    std::uint64_t value = 0;
    while (const auto digit = DigitValue(Peek(), kDecimal))
    {
        value = std::min(value * kDecimal + *digit, kOverflow);
        Advance();
    }

    if (value < kOverflow)
        return static_cast<std::uint32_t>(value);
    if (!HasAny(flags, UfxNumber::NoOverflowError))
        ThrowAt(UfxTokenEnd::Position, IDS_ERR_OUT_OF_RANGE);
    return kLargestNumber;
}

std::uint32_t CUfxParse::ReadDigits(std::uint32_t radix, UfxNumber flags)
{
    if (!DigitValue(Peek(), radix))
        ThrowAt(UfxTokenEnd::NextBlank, IDS_ERR_NUMBER_EXPECTED);

    std::uint32_t value = 0;
    while (const auto digit = DigitValue(Peek(), radix))
    {
        if (value > kLargestNumber / radix && !HasAny(flags, UfxNumber::NoOverflowError))
            ThrowAt(UfxTokenEnd::Position, IDS_ERR_OUT_OF_RANGE);
        value = value * radix + *digit;
        Advance();
    }
    return value;
}

std::uint32_t CUfxParse::FinishNumber(std::uint32_t value, UfxNumber flags, std::uint32_t maximum)
{
    if (maximum != kNoMaximum && value > maximum)
        ThrowAt(UfxTokenEnd::Position, IDS_ERR_OUT_OF_RANGE);
    if (HasAny(flags, UfxNumber::SkipBlanks))
        SkipBlanks();
    return value;
}

UfxFileSpec CUfxParse::ParseFileSpec(UfxFileSpecFlags flags, std::string_view defaultExtension,
                                     std::optional<std::string_view> base)
{
    BeginToken();
    UfxFileSpec spec = DescribePath(ReadPathCharacters(HasAny(flags, UfxFileSpecFlags::QuotesOff)));
    // A drive alone names no file.
    if (spec.path.size() == (HasAny(spec.given, UfxPathPart::Drive) ? kDriveLength : 0))
        ThrowError(IDS_ERR_FILE_SPEC_EXPECTED);
    if (spec.hasWildcard && (!HasAny(flags, UfxFileSpecFlags::Wildcards) || HasWildcardInFolder(spec.path)))
        ThrowAt(UfxTokenEnd::EndOfText, IDS_ERR_BAD_PATH);

    if (!HasAny(spec.given, UfxPathPart::Extension) && UfxFitsPath(spec.path.size() + defaultExtension.size()))
        spec.path += defaultExtension;
    if (HasAny(flags, UfxFileSpecFlags::Absolute))
        spec.path = base ? UfxMakeAbsolutePath(spec.path, *base) : MakeFullPathOrRaise(spec.path);
    if (!UfxFitsPath(spec.path.size()))
        ThrowAt(UfxTokenEnd::Position, IDS_ERR_BAD_PATH);
    return spec;
}

CString CUfxParse::ReadPathCharacters(bool quotesOff)
{
    CString path;
    bool quoted = quotesOff;
    while (!EndsPath(Peek(), quoted) && (Peek() != ':' || path.find(':') == CString::npos))
    {
        const char character = Peek();
        Advance();
        if (character != '"')
            path += character == '/' ? '\\' : character;
        else if (quoted && !quotesOff)
            break;
        else
            quoted = true;
    }
    return path;
}
