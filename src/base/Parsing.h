#pragma once

#include "base/Exception.h"
#include "base/FileString.h"
#include "base/StringBase.h"
#include "base/SystemInfo.h"
#include "framework/Flags.h"
#include "framework/Win32.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dxs
{

/// Options of the scans. Each scan ignores those that are not meant for it.
enum class ScanFlags : std::uint32_t
{
    None = 0,
    SkipBlanks = 1 << 0,    ///< Before and after the value; all scans but ScanFileName.
    KeywordDigits = 1 << 1, ///< ScanKeyword: digits belong to the word.
    WholeKeyword = 1 << 2,  ///< ScanKeyword: no abbreviations.
    Saturate = 1 << 3,      ///< ScanDecimal, ScanFixedPoint: an overflow gives the largest value.
    Grouping = 1 << 4,      ///< ScanFixedPoint: thousands separators are taken.
    Hexadecimal = 1 << 5,   ///< ScanNumber: hexadecimal even without "0x".
    Octal = 1 << 6,         ///< ScanNumber: a leading 0 means octal.
    AllDigits = 1 << 7,     ///< ScanHex: the digits must fill all bytes.
    Braces = 1 << 8,        ///< ScanGuid: the GUID stands in braces.
    Quoted = 1 << 9,        ///< ScanString: the quotes are required.
    EndAtBlank = 1 << 10,   ///< ScanString: a blank or tab ends an unquoted string.
    Raw = 1 << 11,          ///< ScanString: quotes and escapes are kept as written.
    LineBreaks = 1 << 12,   ///< ScanString: the string may span lines.
    Wildcards = 1 << 13,    ///< ScanFileName: "?" and "*" are allowed.
    RestOfText = 1 << 14,   ///< ScanFileName: an unquoted name runs to the end of the text.
    FullPath = 1 << 15,     ///< ScanFileName: the name is completed from the base folder or the current one.
};
DECLARE_FLAGS(ScanFlags);

/// Where the token that a message shows ends.
enum class TokenEnd
{
    EndOfText,
    NextBlank,
    Current,
    NextBlankOrCurrent, ///< Whichever comes first.
};

struct ScannedFileName
{
    FileString name;
    bool hasWildcard = false;
    bool hasFolder = false;    ///< It holds a separator or was made full.
    bool hasExtension = false; ///< Its own or the default one.
};

/// Reads values out of a NUL-terminated text, which the caller keeps alive, and never moves past its end.
/// A failed scan raises an Exception whose first parameter is the offending token.
/// Blanks are blank and tab, and also the line-end characters while the file functions use the ANSI code page.
class Parsing
{
public:
    static constexpr std::uint32_t kNoMaximum = 0;
    /// Results of ScanKeyword.
    static constexpr int kNoWord = 0;
    static constexpr int kUnknownKeyword = -1;

    explicit Parsing(const char* text = nullptr);
    Parsing(const Parsing&) = delete;
    Parsing& operator=(const Parsing&) = delete;
    virtual ~Parsing() = default;

    /// Starts over. Null is the empty text.
    void SetText(const char* text);
    const char* GetPos() const { return m_current; }
    void SetPos(const char* position) { m_current = position; }
    void Advance(std::size_t count);
    void SkipBlanks();

    bool AtEnd(ScanFlags flags = ScanFlags::None);
    char PeekChar(ScanFlags flags = ScanFlags::None);
    /// Steps over one character and peeks at the next.
    char NextChar(ScanFlags flags = ScanFlags::None);
    /// Steps over the character if it is next.
    bool SkipChar(char character, ScanFlags flags = ScanFlags::None);
    void ExpectChar(char character, ScanFlags flags = ScanFlags::None);
    void ExpectEndOfLine(ScanFlags flags = ScanFlags::None);

    void SetTokenEnd(TokenEnd end);
    /// The token as marked; it runs to the next blank when its end lies before its start.
    StringBase GetToken();
    StringBase GetToken(TokenEnd end);
    /// Raises the error with the token and `text` as its parameters.
    [[noreturn]] void ThrowError(ErrorCode code, const StringBase& text = {});

    /// The number, from 1, of the keyword that the next word spells or abbreviates. `keywords` are lower case and
    /// separated by tabs. An unknown word is not consumed; one that begins two keywords is an error.
    int ScanKeyword(std::string_view keywords, ScanFlags flags = ScanFlags::None);

    std::uint32_t ScanDecimal(ScanFlags flags = ScanFlags::None, std::uint32_t maximum = kNoMaximum);
    /// A decimal fraction times 10^decimals, rounded half up: "12.5" with three decimals is 12500.
    std::uint32_t ScanFixedPoint(ScanFlags flags, std::uint32_t maximum, unsigned decimals,
                                 const NumberFormat& format = SystemInfo::GetNumberFormat());
    /// A decimal number, or a hexadecimal one after "0x".
    std::uint32_t ScanNumber(ScanFlags flags = ScanFlags::None, std::uint32_t maximum = kNoMaximum);
    /// Stores hexadecimal digits big-endian and right-aligned. Returns how many bytes they fill.
    std::size_t ScanHex(std::span<std::uint8_t> bytes, ScanFlags flags = ScanFlags::None);
    /// 8-4-4-4-12 hexadecimal digits; a group may lack its leading zeros.
    GUID ScanGuid(ScanFlags flags = ScanFlags::None);

    /// A string with C escapes; adjacent quoted parts are joined. An unquoted one ends after `maxLength`
    /// characters, a longer quoted one is an error. `user` is passed on to the hooks.
    StringBase ScanString(ScanFlags flags, std::uint32_t maxLength, std::uint64_t user = 0);
    /// A name in quotes, or up to a blank, tab or slash. `defaultExtension` carries its own dot.
    ScannedFileName ScanFileName(ScanFlags flags = ScanFlags::None, const StringBase& defaultExtension = {},
                                 const FileString& baseFolder = {});

protected:
    /// A ScanString in progress.
    struct StringState
    {
        std::uint32_t maxLength = 0;
        std::uint32_t count = 0; ///< For a hook that keeps its own count: appending fails once it reaches maxLength.
        ScanFlags flags = ScanFlags::None;
        std::uint64_t user = 0;
        StringBase output;
        ErrorCode error = 0;
    };

    /// Returning false fails the scan with `state.error`.
    virtual bool BeginString(StringState& state);
    /// The same. Also called when a scan fails.
    virtual bool EndString(StringState& state);
    /// Called behind a backslash. Returns whether it took the escape; setting `state.error` instead fails the scan.
    virtual bool ScanEscape(StringState& state);

    void AppendToString(StringState& state, std::string_view characters);

private:
    class Number;

    void SkipBlanksIfAsked(ScanFlags flags);
    void BeginToken(ScanFlags flags);
    [[noreturn]] void Fail(ErrorCode code, TokenEnd end);

    void ExpectDigit(unsigned base, ErrorCode code);
    std::string_view TakeDigits(unsigned base, std::size_t maxCount = std::string_view::npos);
    std::uint32_t EndNumber(const Number& number, ScanFlags flags, std::uint32_t maximum, TokenEnd end);

    bool OpenString(StringState& state);
    void ScanUnquotedString(StringState& state);
    void ScanQuotedString(StringState& state);
    bool OpenNextPart(StringState& state);
    void ScanStringCharacter(StringState& state);
    void AppendEscape(StringState& state);
    void AppendQuoteIfRaw(StringState& state);
    bool SkipLineBreak(ScanFlags flags);
    [[noreturn]] void FailString(StringState& state, ErrorCode code);

    const char* m_tokenStart = nullptr;
    const char* m_tokenEnd = nullptr;
    const char* m_current = nullptr;
};

} // namespace dxs
