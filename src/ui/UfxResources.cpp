#include "ui/UfxResources.h"

#include "base/Language.h"
#include "framework/Resources.h"

namespace
{

constexpr std::size_t kMaxStringLength = 255;
constexpr std::size_t kMaxArgumentLength = 1023;

/// The characters that may follow "%", at the index of their argument's number.
constexpr std::string_view kArgumentNames = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

CString UfxLoadString(UINT id)
{
    return AfxLoadString(id).substr(0, kMaxStringLength);
}

CString UfxLoadOwnString(UINT id)
{
    return LoadModuleString(AfxGetInstanceHandle(), id).substr(0, kMaxStringLength);
}

CString UfxFormatPlaceholders(std::string_view format, std::initializer_list<std::string_view> arguments)
{
    CString text;
    bool afterPercent = false;
    for (const char character : format)
    {
        const std::size_t number = afterPercent ? kArgumentNames.find(character) : std::string_view::npos;
        afterPercent = !afterPercent && character == '%';
        if (afterPercent)
            continue;

        if (number == std::string_view::npos)
            text += character;
        else if (number >= 1 && number <= arguments.size())
            text += std::data(arguments)[number - 1].substr(0, kMaxArgumentLength);
    }
    return text;
}

CString UfxFormatPlaceholdersV(std::string_view format, std::string_view argument)
{
    return UfxFormatPlaceholders(format, {argument});
}

std::optional<std::string_view> UfxLanguageCode(LANGID language)
{
    const std::string_view code = dxs::FindLanguageSuffix(language);
    return code.empty() ? std::nullopt : std::optional(code);
}
