#pragma once

#include "framework/Wnd.h"
#include "panel/BoxPainter.h"
#include "panel/ThisBoxTable.h"
#include "panel/ThisSettings.h"

/// The control "DaxoBox": a picture of one box with its entries, serial number and indicators, and a focus mark that
/// the mouse and the cursor keys move from entry to entry. It changes nothing on the box.
///
/// A box that can no longer be read, or that the box table has let go, is shown like no box.
class BoxWnd : public CWnd
{
public:
    /// Makes the window class known; true also if it is already. Every view of the class shows boxes of `table` and
    /// reads its settings from `settings`, until ReleaseSources; no view can be made without them.
    [[nodiscard]] static bool RegisterClass(const ThisBoxTable& table, ThisSettings& settings);

    /// Called before the table or the settings go, once no view is left. The class stays registered.
    static void ReleaseSources() { s_sources.reset(); }

    /// Frees the drawing objects that all views share. They are made again when needed.
    static void FreeGdiCache();

    /// Shows a box of the application's box table, or with null none. The focus mark stays on its slot.
    void SetBox(CThisBox* box);

    /// Null also once the box table has changed.
    CThisBox* GetBox() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(CDC& dc) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnKeyDown(UINT key) override;
    void OnLButtonDown(POINT point) override;

private:
    const BoxPainter& Painter() const;
    BoxMetrics ComputeMetrics() const;
    std::optional<BoxSnapshot> ReadBox() const;
    /// Covers the whole client area, with no box when there is none to read.
    void PaintBox(CDC& dc, const BoxMetrics& metrics, const std::optional<BoxSnapshot>& box) const;
    /// The mark around the number of the focus slot's line.
    void DrawFocus(CDC& dc, const BoxMetrics& metrics, const BoxSnapshot& box) const;
    void MoveFocus(std::optional<int> slot);
    void SetTabStop(bool tabStop);
    void OnSetFont(HFONT font, bool redraw);
    UINT OnGetDlgCode(UINT key) const;

    struct Sources
    {
        const ThisBoxTable& table;
        ThisSettings& settings;
    };

    static inline std::optional<BoxPainter> s_painter;
    static inline std::optional<Sources> s_sources;

    HFONT m_font = nullptr;
    int m_focusSlot = 0;
    CThisBox* m_box = nullptr;
    ThisBoxTable::Generation m_generation = 0;
};
