#include "framework/Text.h"

#include "framework/CodePage.h"
#include "framework/Win32.h"

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ToUpper(a) == ToUpper(b);
}

CString ToUpper(std::string_view text)
{
    CString upper(text);
    ::CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

CString ToAnsi(std::wstring_view text)
{
    return Narrow(text, CP_ACP);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    if (text.empty())
        return pieces;

    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string_view Trim(std::string_view text, std::string_view characters)
{
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

void CopyTruncated(std::span<char> field, std::string_view text)
{
    if (!field.empty())
        field[text.copy(field.data(), field.size() - 1)] = '\0';
}
