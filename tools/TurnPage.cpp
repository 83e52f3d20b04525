// turn_page INDEX: turns the applet's sheet, which another process shows, to a page, and prints the sheet's place on
// the screen as an X geometry, then the page's caption. Past the last page it cancels the sheet and prints nothing.

#include "framework/WindowRef.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr char kSheetTitle[] = "DAXO-KEY Software Protection: Test and Settings";
constexpr DWORD kPauseMs = 250;
constexpr int kAttempts = 240;

WindowRef CurrentPage(WindowRef sheet)
{
    return WindowRef(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETCURRENTPAGEHWND)));
}

WindowRef WaitForSheet()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        // A message box has the same title, but no page.
        const WindowRef sheet(::FindWindowA(nullptr, kSheetTitle));
        if (sheet.IsWindowVisible() && CurrentPage(sheet))
            return sheet;
        ::Sleep(kPauseMs);
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const WindowRef sheet = argc == 2 ? WaitForSheet() : WindowRef();
    if (!sheet)
        return EXIT_FAILURE;

    const long index = std::strtol(argv[1], nullptr, 10);
    const WindowRef tabs(reinterpret_cast<HWND>(sheet.SendMessage(PSM_GETTABCONTROL)));
    if (index >= tabs.SendMessage(TCM_GETITEMCOUNT))
    {
        sheet.PostMessage(WM_COMMAND, IDCANCEL);
        return EXIT_SUCCESS;
    }

    sheet.SendMessage(PSM_SETCURSEL, index);
    // The other process paints once it is idle, and nothing tells when that has reached the screen.
    ::Sleep(4 * kPauseMs);

    const RECT place = sheet.GetWindowRect();
    std::printf("%ldx%ld+%ld+%ld %s", place.right - place.left, place.bottom - place.top, place.left, place.top,
                CurrentPage(sheet).GetWindowText().c_str());
    return EXIT_SUCCESS;
}
