#include "keyaccess/EventText.h"

#include "keyaccess/ZkApi.h"

#include <optional>

namespace zks
{
namespace
{

constexpr std::string_view kFlagsAndWidth = "-+ #.0123456789l";
constexpr std::string_view kNumberTypes = "diouxX";

struct Conversion
{
    std::size_t length;                ///< In the text, with the pick in front.
    std::optional<std::size_t> picked; ///< The index of the value.
    CString format;
};

/// The number conversion with which `text`, which begins with a percent sign, starts.
std::optional<Conversion> ParseConversion(std::string_view text)
{
    const bool picks = text.size() > 2 && text[1] >= '1' && text[1] <= '9' && text[2] == '%';
    const std::size_t start = picks ? 2 : 0;
    const std::size_t type = text.find_first_not_of(kFlagsAndWidth, start + 1);
    if (type == std::string_view::npos || kNumberTypes.find(text[type]) == std::string_view::npos)
        return std::nullopt;

    Conversion conversion{.length = type + 1, .format = CString(text.substr(start, type + 1 - start))};
    std::erase(conversion.format, 'l');
    if (picks)
        conversion.picked = text[1] - '1';
    return conversion;
}

std::uint32_t ValueAt(ByteView data, std::size_t index)
{
    return ReadRecord<std::uint32_t>(data, index * sizeof(api::DiagnosisValue)).value_or(0);
}

} // namespace

dxs::StringBase FormatEventText(std::string_view text, ByteView data)
{
    dxs::StringBase result;
    std::size_t position = 0;
    while (!text.empty())
    {
        if (const auto conversion = text.front() == '%' ? ParseConversion(text) : std::nullopt)
        {
            result.AppendFormat(conversion->format.c_str(), ValueAt(data, conversion->picked.value_or(position)));
            text.remove_prefix(conversion->length);
            ++position;
        }
        else
        {
            result += text.front();
            text.remove_prefix(text.starts_with("%%") ? 2 : 1);
        }
    }
    return result;
}

} // namespace zks
