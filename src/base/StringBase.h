#pragma once

#include "framework/Text.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace dxs
{

/// The text type of the libraries: a std::string in the ANSI code page that can load itself from the string table
/// and fill the placeholders "%1" to "%9". A null C text counts as the empty text everywhere.
class StringBase : public std::string
{
public:
    StringBase() = default;
    StringBase(const char* text) : std::string(text ? text : "") {}
    StringBase(const char* bytes, std::size_t count) : std::string(bytes, count) {}
    StringBase(const std::string& text) : std::string(text) {}
    StringBase(std::string&& text) noexcept : std::string(std::move(text)) {}
    StringBase(std::string_view text) : std::string(text) {}

    /// The text becomes this one character. A template, so that `text = {}` still clears the text.
    template <std::same_as<char> Char>
    StringBase& operator=(Char character)
    {
        assign(1, character);
        return *this;
    }

    /// Shared texts, valid also while static objects are constructed and destroyed.
    static const StringBase& Empty();
    static const StringBase& NewLine();

    /// The result of LoadFormat as a value.
    template <typename... Texts>
    [[nodiscard]] static StringBase FromId(std::uint32_t id, const Texts&... arguments)
    {
        StringBase result;
        result.LoadFormat(id, arguments...);
        return result;
    }

    /// The result of Format as a value.
    template <typename... Texts>
    [[nodiscard]] static StringBase FromFormat(const StringBase& text, const Texts&... arguments)
    {
        StringBase result;
        result.Format(text, arguments...);
        return result;
    }

    /// Takes the text, cut to 511 characters, from the language module, else from the program's own string table.
    /// False and an empty text when neither has it.
    bool LoadString(std::uint32_t id);

    /// LoadString, then the substitution of Format.
    template <typename... Texts>
    void LoadFormat(std::uint32_t id, const Texts&... arguments)
    {
        Format(TableText(id), arguments...);
    }

    /// Takes the text and replaces "%1", "%2" and so on by the arguments, one number after the other, so also inside
    /// what has been inserted. Stops at the first number that does not occur or has no argument. There is no escape.
    template <typename... Texts>
    void Format(const StringBase& text, const Texts&... arguments)
    {
        *this = Substitute(text, {StringBase(arguments)...});
    }

    /// Appends a text formatted by the rules of printf.
    template <typename... Arguments>
    void AppendFormat(const char* format, const Arguments&... arguments)
    {
        append(Printf(format, arguments...));
    }

    StringBase& AppendLong(std::int32_t number);
    StringBase& AppendInt64(std::int64_t number);
    StringBase& AppendUInt64(std::uint64_t number);

    /// Follows the code page.
    StringBase& MakeUpper();
    /// Changes only A to Z.
    StringBase& MakeLower();
    /// Compares the upper-cased texts byte by byte: negative, zero or positive.
    [[nodiscard]] int CompareNoCase(const StringBase& other) const;

    /// The first or last characters; the whole text when it has fewer.
    [[nodiscard]] StringBase Left(std::size_t count) const;
    [[nodiscard]] StringBase Right(std::size_t count) const;

    /// Returns the number of replacements. What has been inserted is not searched again.
    std::size_t ReplaceAll(const StringBase& pattern, const StringBase& replacement);

    /// Ends a direct write into data(), for which resize() has made room: cuts the text to the given length, or at
    /// its first NUL when that is negative.
    void ReleaseBuffer(std::int64_t length = -1);

private:
    static StringBase TableText(std::uint32_t id);
    static StringBase Substitute(StringBase text, std::initializer_list<StringBase> arguments);
};

/// For the few string-table texts that have printf placeholders instead of numbered ones.
class StringOld : public StringBase
{
public:
    using StringBase::StringBase;

    /// Loads the text and formats it by the rules of printf; the result is cut to 1023 characters.
    template <typename... Arguments>
    void LoadFormat(std::uint32_t id, const Arguments&... arguments)
    {
        assign(Printf(StringBase::FromId(id).c_str(), arguments...), 0, kMaxLength);
    }

    /// The result of LoadFormat as a value.
    template <typename... Arguments>
    [[nodiscard]] static StringOld FromId(std::uint32_t id, const Arguments&... arguments)
    {
        StringOld result;
        result.LoadFormat(id, arguments...);
        return result;
    }

private:
    static constexpr std::size_t kMaxLength = 1023;
};

} // namespace dxs
