#pragma once

#include "framework/UniqueHandle.h"

#include <string_view>

/// A device context for the length of a scope; it converts to HDC for the system's drawing functions. Whatever was
/// selected or set meanwhile is undone at the end, so declare the pens, fonts and bitmaps before it.
class CDC
{
public:
    /// Borrows a context.
    explicit CDC(HDC handle);
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    operator HDC() const { return m_handle; }

    void SelectObject(HGDIOBJ object);

    /// The size of `text` in the selected font.
    SIZE GetTextExtent(std::string_view text) const;

    void FillSolidRect(const RECT& rect, COLORREF color);

protected:
    CDC() = default;

    void Attach(HDC handle);

    /// Undoes the changes and hands the context back, for a derived class to release it.
    HDC Detach();

private:
    HDC m_handle = nullptr;
    int m_savedState = 0;
};

/// The client area of a window.
class CClientDC : public CDC
{
public:
    /// Null stands for the screen.
    explicit CClientDC(HWND window);
    ~CClientDC() override;

private:
    HWND m_window;
};

/// The part of a window that WM_PAINT asks for.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(HWND window);
    ~CPaintDC() override;

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

/// Draws into, or copies from, a bitmap.
class CMemoryDC : public CDC
{
public:
    CMemoryDC(HDC compatibleWith, HBITMAP bitmap);
    ~CMemoryDC() override;
};

constexpr COLORREF InvertColor(COLORREF color)
{
    constexpr COLORREF kAllColorBits = RGB(255, 255, 255);
    return color ^ kAllColorBits;
}

/// Width and height in pixels; zero for no bitmap.
SIZE GetBitmapSize(HBITMAP bitmap);
