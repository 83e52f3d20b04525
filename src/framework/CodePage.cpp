#include "framework/CodePage.h"

std::wstring Widen(std::string_view text, UINT codePage)
{
    const auto convert = [&](wchar_t* buffer, int size) {
        return ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), buffer, size);
    };
    const int length = convert(nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    convert(wide.data(), length);
    return wide;
}

std::string Narrow(std::wstring_view wide, UINT codePage, DWORD flags)
{
    const auto convert = [&](char* buffer, int size) {
        return ::WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), buffer, size, nullptr,
                                     nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string text(static_cast<std::size_t>(length), '\0');
    convert(text.data(), length);
    return text;
}
