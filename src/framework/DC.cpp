#include "framework/DC.h"

CDC::CDC(HDC handle)
{
    Attach(handle);
}

CDC::~CDC()
{
    Detach();
}

void CDC::Attach(HDC handle)
{
    m_handle = handle;
    m_savedState = ::SaveDC(handle);
}

HDC CDC::Detach()
{
    if (m_handle)
        ::RestoreDC(m_handle, m_savedState);
    return std::exchange(m_handle, nullptr);
}

void CDC::SelectObject(HGDIOBJ object)
{
    ::SelectObject(m_handle, object);
}

SIZE CDC::GetTextExtent(std::string_view text) const
{
    SIZE size{};
    ::GetTextExtentPoint32A(m_handle, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    const COLORREF previous = ::SetBkColor(m_handle, color);
    ::ExtTextOutA(m_handle, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_handle, previous);
}

CClientDC::CClientDC(HWND window) : CDC(::GetDC(window)), m_window(window) {}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_window, Detach());
}

CPaintDC::CPaintDC(HWND window) : m_window(window)
{
    Attach(::BeginPaint(window, &m_paint));
}

CPaintDC::~CPaintDC()
{
    Detach();
    ::EndPaint(m_window, &m_paint);
}

CMemoryDC::CMemoryDC(HDC compatibleWith, HBITMAP bitmap) : CDC(::CreateCompatibleDC(compatibleWith))
{
    SelectObject(bitmap);
}

CMemoryDC::~CMemoryDC()
{
    ::DeleteDC(Detach());
}

SIZE GetBitmapSize(HBITMAP bitmap)
{
    BITMAP description{};
    ::GetObjectA(bitmap, sizeof(description), &description);
    return {description.bmWidth, description.bmHeight};
}
