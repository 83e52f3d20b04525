/*
 * Shows one box of the shared table as a control and lets keys and clicks move a focus mark over
 * its slots. SetBox keeps a pointer together with the table's generation, and GetBox gives the
 * pointer back only while the generation is unchanged, so a box that the table has let go is not
 * touched. Each paint, cursor key or click reads a new BoxSnapshot and works on that. All views
 * share one painter, made at first use, and the sources, which RegisterClass must set before a
 * view is created.
 */
#include "panel/BoxWnd.h"

#include "base/Exception.h"
#include "framework/WindowClass.h"
#include "keyaccess/Setting.h"

namespace
{

// Read while a view paints, where no error may escape: one the row does not cover, such as a section that has gone,
// shows the codes as an unreadable value does.
bool ReadBoxEntryHide(ThisSettings& settings)
{
    const zks::Setting& setting = zks::setting::kBoxEntryHide;
    try
    {
        return zks::ReadNumber(settings.Select(setting), setting) != 0;
    }
    catch (const dxs::Exception&)
    {
        return *setting.whenUnreadable != 0;
    }
}

bool GetBoxEntryHideSetting(ThisSettings& settings)
{
    // Read once, at the first paint; a later change of the setting has no effect until the process
    // restarts.
    static const bool hide = ReadBoxEntryHide(settings);
    return hide;
}

BoxSnapshot TakeSnapshot(CThisBox& box)
{
    const zks::BoxType type = box.GetType();
    BoxSnapshot snapshot{
        .rows = {box.GetEntries().Counted(), zks::BoxTypeProperty(zks::BoxProperty::MaxEntries, type)},
        .serial = box.GetSerialText(),
        .indicators = std::nullopt,
    };
    // Only these types have their header read for the indicators; with the others the field stays
    // empty.
    if (type >= zks::BoxType::Type2)
        snapshot.indicators = box.GetHeader().configuration;
    return snapshot;
}

std::optional<FocusMove> MoveOfKey(UINT key)
{
    // clang-format off
    switch (key)
    {
    case VK_UP:   return FocusMove::Up;
    case VK_DOWN: return FocusMove::Down;
    case VK_HOME: return FocusMove::First;
    case VK_END:  return FocusMove::Last;
    default:      return std::nullopt;
    }
    // clang-format on
}

} // namespace

bool BoxWnd::RegisterClass(const ThisBoxTable& table, ThisSettings& settings)
{
    s_sources.emplace(table, settings);
    return WindowClass::Register<BoxWnd>("DaxoBox", CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

void BoxWnd::FreeGdiCache()
{
    s_painter.reset();
}

void BoxWnd::SetBox(CThisBox* box)
{
    const CThisBox* const shown = GetBox();
    // Null passed while m_box is stale goes on, so that a box the table has dropped is also
    // cleared from the screen.
    if (box == shown && box == m_box)
        return;
    if (!box || !shown)
        SetTabStop(box && !box->IsPlaceholder());

    m_box = box;
    m_generation = s_sources->table.GetBoxGeneration();
    Invalidate(false);
}

CThisBox* BoxWnd::GetBox() const
{
    return m_generation == s_sources->table.GetBoxGeneration() ? m_box : nullptr;
}

LRESULT BoxWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_NCCREATE:
        // Without a table there is nothing to show.
        if (!s_sources)
            return FALSE;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SETFONT:
        OnSetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return OnGetDlgCode(static_cast<UINT>(wParam));
    // The text is not stored; the message only serves to repaint at once.
    case WM_SETTEXT:
        Invalidate(false);
        UpdateWindow();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void BoxWnd::OnPaint()
{
    const CPaintDC window(*this);
    const BoxMetrics metrics = ComputeMetrics();
    const RECT& client = metrics.client;

    // Off screen, so that stepping through the boxes does not flicker.
    const UniqueBitmap picture(::CreateCompatibleBitmap(window, client.right, client.bottom));
    // Declared after the bitmap, so the DC is gone before the bitmap is deleted.
    CMemoryDC dc(window, picture.Get());
    // One snapshot for both steps, so that the mark fits the rows drawn.
    const std::optional<BoxSnapshot> box = ReadBox();
    PaintBox(dc, metrics, box);
    if (box && HasFocus())
        DrawFocus(dc, metrics, *box);
    ::BitBlt(window, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

bool BoxWnd::OnEraseBkgnd(CDC&)
{
    // The paint covers the whole client area, so erasing first would only flicker.
    return true;
}

void BoxWnd::OnSetFocus()
{
    Invalidate(false);
}

void BoxWnd::OnKillFocus()
{
    Invalidate(false);
}

void BoxWnd::OnKeyDown(UINT key)
{
    const std::optional<FocusMove> move = MoveOfKey(key);
    if (!move)
        Default();
    else if (const std::optional<BoxSnapshot> box = ReadBox())
        MoveFocus(box->rows.SlotAfter(*move, m_focusSlot));
}

void BoxWnd::OnLButtonDown(POINT point)
{
    const std::optional<int> line = ComputeMetrics().LineAt(point);
    const std::optional<BoxSnapshot> box = ReadBox();
    if (!line || !box)
        return;
    MoveFocus(box->rows.SlotAtLine(*line));
    SetFocus();
}

const BoxPainter& BoxWnd::Painter() const
{
    // The font of the first view's parent serves all views until FreeGdiCache; a changed dialog
    // font shows only after that.
    if (!s_painter)
        s_painter.emplace(GetParent().GetFont());
    return *s_painter;
}

BoxMetrics BoxWnd::ComputeMetrics() const
{
    const RECT client = GetClientRect();
    return Painter().Measure({client.right, client.bottom});
}

std::optional<BoxSnapshot> BoxWnd::ReadBox() const
{
    CThisBox* const box = GetBox();
    if (!box || box->IsPlaceholder())
        return std::nullopt;
    try
    {
        return TakeSnapshot(*box);
    }
    catch (const zks::Exception&)
    {
        return std::nullopt;
    }
}

void BoxWnd::PaintBox(CDC& dc, const BoxMetrics& metrics, const std::optional<BoxSnapshot>& box) const
{
    Painter().Paint(dc, metrics, box.value_or(BoxSnapshot()), GetBoxEntryHideSetting(s_sources->settings));
}

void BoxWnd::DrawFocus(CDC& dc, const BoxMetrics& metrics, const BoxSnapshot& box) const
{
    if (const std::optional<int> line = box.rows.LineOfSlot(m_focusSlot))
    {
        const RECT mark = metrics.FocusMark(*line);
        ::DrawFocusRect(dc, &mark);
    }
}

void BoxWnd::MoveFocus(std::optional<int> slot)
{
    if (!slot || *slot == m_focusSlot)
        return;
    m_focusSlot = *slot;
    Invalidate(false);
}

void BoxWnd::SetTabStop(bool tabStop)
{
    // Passed on before the tab stop goes, or the focus would stay on a view that shows nothing.
    if (!tabStop && HasFocus())
        GetParent().SendMessage(WM_NEXTDLGCTL);
    ModifyStyle(WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
}

void BoxWnd::OnSetFont(HFONT font, bool redraw)
{
    // Kept only to answer WM_GETFONT; the painter uses the parent's font.
    m_font = font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
    Invalidate();
    if (redraw)
        UpdateWindow();
}

UINT BoxWnd::OnGetDlgCode(UINT key) const
{
    if (!HasFocus())
        return 0;
    // Enter is claimed whole, or the dialog manager would press the default button. For other keys
    // the arrows suffice, so Tab still leaves the view.
    return key == VK_RETURN ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
}
