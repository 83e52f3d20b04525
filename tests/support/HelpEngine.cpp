// The library behind test::HelpRecorder.

#include "framework/Win32.h"

extern "C" HWND WINAPI HtmlHelpA(HWND window, LPCSTR file, UINT command, DWORD_PTR data);

namespace
{

decltype(HtmlHelpA)* g_receiver = nullptr;

} // namespace

extern "C" void ForwardTo(decltype(HtmlHelpA)* receiver)
{
    g_receiver = receiver;
}

extern "C" HWND WINAPI HtmlHelpA(HWND window, LPCSTR file, UINT command, DWORD_PTR data)
{
    return g_receiver(window, file, command, data);
}
