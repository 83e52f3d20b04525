#pragma once

#include "framework/Flags.h"
#include "framework/Text.h"
#include "framework/Win32.h"
#include "ui/UfxPath.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

/// Where CUfxParse::MarkToken puts the end of the token.
enum class UfxTokenEnd
{
    EndOfText,
    NextBlank,
    Position,
    NextBlankOrPosition, ///< Whichever comes first.
};

enum class UfxKeyword : UINT
{
    None = 0,
    SkipBlanks = 0x1, ///< Before and after the word.
    WithDigits = 0x2, ///< Digits belong to the word.
    Exact = 0x4,      ///< No abbreviations.
};
DECLARE_FLAGS(UfxKeyword);

enum class UfxNumber : UINT
{
    None = 0,
    SkipBlanks = 0x1,      ///< Before and after the number.
    Hexadecimal = 0x2,     ///< Also without "0x".
    NoOverflowError = 0x4, ///< A decimal number stops at 0xFFFFFFFF; the others wrap.
    Octal = 0x8,           ///< After a leading zero.
};
DECLARE_FLAGS(UfxNumber);

enum class UfxFileSpecFlags : UINT
{
    None = 0,
    Wildcards = 0x100, ///< "*" and "?" may stand in the last component.
    QuotesOff = 0x400, ///< All the rest is read as if it stood in quotes; quotes in it are dropped.
    Absolute = 0x2000, ///< The result is made absolute.
};
DECLARE_FLAGS(UfxFileSpecFlags);

/// A file specification, and what the user has given of it.
struct UfxFileSpec
{
    CString path;
    UfxPathPart given = UfxPathPart::None;
    bool hasWildcard = false;
};

/// Reads numbers, keywords and file specifications from a text, one token at a time. Where the text does not fit, it
/// raises CUfxException with the offending token as "%1".
class CUfxParse
{
public:
    static constexpr std::uint32_t kNoMaximum = 0;
    static constexpr int kNoWord = 0;
    static constexpr int kUnknownKeyword = -1;

    explicit CUfxParse(std::string_view text = {}) { SetText(text); }

    /// Starts anew on a copy of `text`, which ends at its first zero byte.
    void SetText(std::string_view text);

    bool AtEnd() const { return m_position == m_text.size(); }
    /// The next character; zero at the end.
    char Peek() const { return m_text[m_position]; }
    /// Passes over the next character, if there is one.
    void Advance();
    /// Passes over the next character if it is `character`.
    bool Accept(char character);
    /// Passes over spaces, tabs and, in the ANSI code page, no-break spaces.
    void SkipBlanks();

    /// Passes over `character`; anything else raises IDS_ERR_BAD_SPECIFICATION with the text up to the next blank.
    void Expect(char character);
    /// Passes over blanks; anything behind them raises IDS_ERR_END_OF_LINE_EXPECTED with the rest of the text.
    void ExpectEnd();

    /// A new token starts at the position.
    void BeginToken();
    void MarkToken(UfxTokenEnd end);
    /// The current token. One whose end was never marked runs to the next blank.
    CString GetToken();
    CString GetToken(UfxTokenEnd end);
    /// Raises `code` with the current token as "%1".
    [[noreturn]] void ThrowError(UINT code, const CString& insert2 = {});

    /// Looks the next word up in `keywords`, which are in lower case and separated by tabs. Returns the keyword's
    /// number, counted from 1, or without moving on kNoWord or kUnknownKeyword. An ambiguous word is an error.
    int ParseKeyword(std::string_view keywords, UfxKeyword flags = UfxKeyword::None);

    std::uint32_t ParseDecimal(UfxNumber flags = UfxNumber::None, std::uint32_t maximum = kNoMaximum);
    /// A decimal number, or a hexadecimal one after "0x".
    std::uint32_t ParseNumber(UfxNumber flags = UfxNumber::None, std::uint32_t maximum = kNoMaximum);

    /// Reads a path up to a blank or "/" outside quotes, a closing quote, a control blank, "<", ">" or "|".
    /// An absolute result is built on `base`, or without one on the current folder.
    UfxFileSpec ParseFileSpec(UfxFileSpecFlags flags = UfxFileSpecFlags::None, std::string_view defaultExtension = {},
                              std::optional<std::string_view> base = {});

protected:
    struct Range
    {
        std::size_t start;
        std::size_t end;
    };

    /// Where the text of GetToken lies.
    Range GetTokenRange();

private:
    void BeginNumber(UfxNumber flags);
    std::uint32_t ReadDecimal(UfxNumber flags, UINT noDigitError);
    std::uint32_t ReadDigits(std::uint32_t radix, UfxNumber flags);
    std::uint32_t FinishNumber(std::uint32_t value, UfxNumber flags, std::uint32_t maximum);
    CString ReadWord(UfxKeyword flags);
    CString ReadPathCharacters(bool quotesOff);
    [[noreturn]] void ThrowAt(UfxTokenEnd end, UINT code);

    CString m_text;
    std::size_t m_position = 0;
    std::size_t m_tokenStart = 0;
    std::optional<std::size_t> m_tokenEnd;
};
