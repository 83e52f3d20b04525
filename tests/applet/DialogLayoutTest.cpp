// Every dialog template as Windows lays it out, which CTest has checked at 96 and at 144 dpi, and the way of the Tab
// key.

#include "framework/DC.h"
#include "framework/WindowRef.h"
#include "support/Applet.h"
#include "support/RegistryValues.h"
#include "support/Simulator.h"

#include <gmock/gmock.h>

namespace
{

std::vector<UINT> TemplateIds(HMODULE module)
{
    std::vector<UINT> ids;
    const auto collect = [](HMODULE, const char*, char* name, LONG_PTR list) -> BOOL {
        reinterpret_cast<std::vector<UINT>*>(list)->push_back(LOWORD(name));
        return TRUE;
    };
    ::EnumResourceNamesA(module, RT_DIALOG, collect, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::vector<WindowRef> ControlsOf(WindowRef dialog)
{
    std::vector<WindowRef> controls;
    for (WindowRef control = dialog.GetWindow(GW_CHILD); control; control = control.GetWindow(GW_HWNDNEXT))
        controls.push_back(control);
    return controls;
}

bool IsA(WindowRef control, const char* windowClass)
{
    return EqualsNoCase(test::ClassOf(control), windowClass);
}

bool IsButton(WindowRef control, std::initializer_list<DWORD> types)
{
    return IsA(control, "Button") && std::ranges::count(types, control.GetStyle() & BS_TYPEMASK) != 0;
}

bool IsLabel(WindowRef control)
{
    return IsA(control, "Static") && (control.GetStyle() & SS_TYPEMASK) <= SS_RIGHT;
}

bool Holds(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

std::string Name(WindowRef control)
{
    return Printf("control %d \"%.40s\"", static_cast<int>(control.GetDlgCtrlID()), control.GetWindowText());
}

void ExpectTextFits(WindowRef control)
{
    if (!IsLabel(control) && !IsA(control, "Button"))
        return;

    // Room for a check mark with its gap, or for a button's edges.
    const int mark = ::GetSystemMetrics(SM_CXMENUCHECK);
    const int margin = IsLabel(control)                                       ? 0
                       : IsButton(control, {BS_PUSHBUTTON, BS_DEFPUSHBUTTON}) ? mark / 2
                                                                              : mark + 3;
    const RECT room = control.GetClientRect();
    CClientDC dc(control);
    dc.SelectObject(control.GetFont());

    // A carriage return separates a control's alternative captions.
    const CString captions = control.GetWindowText();
    for (const std::string_view caption : Split(captions, '\r'))
    {
        RECT needed = {0, 0, room.right - margin, 0};
        ::DrawTextA(dc, caption.data(), caption.size(), &needed,
                    DT_CALCRECT | (IsLabel(control) ? DT_WORDBREAK : DT_SINGLELINE));
        EXPECT_LE(needed.right + margin, room.right) << Name(control) << " is too narrow";
        EXPECT_LE(needed.bottom, room.bottom + 1) << Name(control) << " is too low";
    }
}

/// Whether a control lies inside a frame, or on its upper edge as the title of a frame that has none.
bool IsFramed(RECT place, WindowRef frame)
{
    const RECT outline = frame.GetWindowRect();
    if (Trim(frame.GetWindowText()).empty())
        place.top = std::max(place.top, outline.top);
    return IsButton(frame, {BS_GROUPBOX}) && Holds(outline, place);
}

void ExpectSoundLayout(WindowRef dialog)
{
    const std::vector<WindowRef> controls = ControlsOf(dialog);
    for (auto control = controls.begin(); control != controls.end(); ++control)
    {
        const RECT place = control->GetWindowRect();
        EXPECT_TRUE(Holds(dialog.GetClientRect(), dialog.ScreenToClient(place))) << Name(*control) << " sticks out";
        ExpectTextFits(*control);

        for (auto later = control + 1; later != controls.end(); ++later)
        {
            const RECT other = later->GetWindowRect();
            RECT common;
            EXPECT_TRUE(IsFramed(other, *control) || !::IntersectRect(&common, &place, &other))
                << Name(*control) << " overlaps " << Name(*later);
        }
    }
}

TEST(DialogLayout, HasNoClippedTextAndNoOverlap)
{
    // An open sheet has registered the applet's own window classes.
    const test::Applet applet;
    const test::Session sheet = applet.Show(PageBits::About);

    const std::vector<UINT> ids = TemplateIds(applet.Module());
    ASSERT_GT(ids.size(), 10U);
    for (const UINT id : ids)
    {
        SCOPED_TRACE(Printf("dialog %u", id));
        const UniqueHandle<HWND, ::DestroyWindow> dialog(
            ::CreateDialogParamA(applet.Module(), MAKEINTRESOURCEA(id), sheet.Handle(), nullptr, 0));
        ASSERT_TRUE(dialog);
        ExpectSoundLayout(WindowRef(dialog.Get()));
    }
}

bool IsOperable(WindowRef control)
{
    return control.IsWindowVisible() && control.IsWindowEnabled() && !IsA(control, "Static") &&
           !IsA(control, "TextGauge") && !IsButton(control, {BS_GROUPBOX});
}

TEST(Keyboard, ReachesEveryControlOfEveryPageInReadingOrder)
{
    const test::Simulator simulator(test::Simulator::ExampleScenario());
    test::MachineKey("Driver\\CurrentVersion").Set("ZkLpt", "378");
    test::UserKey("General\\CurrentVersion").Set("CplAdvancedView", 1);
    const test::Applet applet;
    const test::Session sheet = applet.Open();
    ASSERT_THAT(sheet.Pages(), testing::ElementsAre("Contents", "Test", "Server", "Server Access", "Server ZkNet",
                                                    "Network", "Setup", "Install", "Diagnosis", "About"));

    for (const std::string& caption : sheet.Pages())
    {
        SCOPED_TRACE(caption);
        sheet.SelectPage(caption);
        const WindowRef page = sheet.Page().Handle();

        std::vector<WindowRef> reached;
        sheet[IDHELP].Focus();
        for (int presses = 0; presses < 50 && !sheet[IDOK].HasFocus(); ++presses)
        {
            sheet.Press(VK_TAB);
            WindowRef focus(::GetFocus());
            while (focus && focus.GetParent() != page)
                focus = focus.GetParent();
            if (focus)
                reached.push_back(focus);
        }

        // Of a group of radio buttons, Tab reaches one and the arrow keys the others.
        for (const WindowRef control : ControlsOf(page))
        {
            if (IsOperable(control) && !IsButton(control, {BS_RADIOBUTTON, BS_AUTORADIOBUTTON}))
            {
                EXPECT_EQ(std::ranges::count(reached, control), 1) << Name(control);
            }
        }
        for (std::size_t index = 1; index < reached.size(); ++index)
        {
            const RECT before = reached[index - 1].GetWindowRect();
            const RECT after = reached[index].GetWindowRect();
            EXPECT_TRUE(after.left >= before.right || after.top >= before.bottom)
                << Name(reached[index]) << " comes too late";
        }
    }
}

} // namespace
