#include "support/Driver.h"

#include "framework/Bytes.h"
#include "framework/DC.h"

#include <dlgs.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace test
{
namespace
{

HWND TopPopup()
{
    const std::vector<HWND> popups = Stage::Current().OpenPopups();
    return popups.empty() ? nullptr : popups.back();
}

std::string DescribeTopPopup()
{
    const WindowRef top(TopPopup());
    if (!top)
        return "nothing is open";
    return IsMessageBox(top) ? "a message box says: " + MessageBoxText(top)
                             : '"' + top.GetWindowText() + "\" is on top";
}

Window Expect(bool (*isOfKind)(HWND), const std::string& kind)
{
    if (!isOfKind(TopPopup()))
        throw DriverError("expected " + kind + ", but " + DescribeTopPopup());
    return Window(TopPopup());
}

Window FileDialog()
{
    return Expect(IsFileDialog, "a file dialog");
}

Window FileNameField()
{
    const Window dialog = FileDialog();
    return dialog.Has(edt1) ? dialog[edt1] : dialog[cmb13];
}

} // namespace

void Session::Start(std::function<INT_PTR()> call)
{
    Stage::Current().Perform([this, call = std::move(call)] {
        try
        {
            m_result = call();
        }
        catch (...)
        {
            m_error = std::current_exception();
        }
        m_running = false;
    });
}

Session::~Session()
{
    Stage::Current().CloseUntil(m_mark, [this] { return !m_running; });
    EXPECT_NO_THROW(Result());
}

WindowRef Session::Handle() const
{
    for (const HWND popup : Stage::Current().OpenPopups(m_mark))
    {
        if (m_running && !IsMessageBox(popup) && !IsPopupMenu(popup))
            return WindowRef(popup);
    }
    return {};
}

INT_PTR Session::Result()
{
    if (m_running)
        throw DriverError("the call has not returned: " + DescribeTopPopup());
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
    return m_result;
}

Window TopDialog()
{
    return Expect([](HWND top) { return top && !IsPopupMenu(top); }, "a dialog");
}

bool IsMessageBoxOpen()
{
    return IsMessageBox(TopPopup());
}

std::string AnswerMessageBox(UINT button)
{
    const Window box = Expect(IsMessageBox, "a message box");
    std::string text = MessageBoxText(box.Handle());
    box[button].Click();
    return text;
}

std::string OfferedFileName()
{
    return FileNameField().Text();
}

void AnswerFileDialog(std::string_view path)
{
    FileNameField().Handle().SetWindowText(std::string(path));
    FileDialog()[IDOK].Click();
}

void CancelFileDialog()
{
    FileDialog()[IDCANCEL].Click();
}

void Settle()
{
    Stage::Current().Settle();
}

void WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            throw DriverError("waited in vain; " + DescribeTopPopup());
        Settle();
    }
}

void SaveScreenshot(const Window& window, const std::string& path)
{
    Settle();
    const WindowRef target = window.Handle();
    RECT rect = target.GetWindowRect();
    ::OffsetRect(&rect, -rect.left, -rect.top);
    constexpr WORD kBitsPerPixel = 24;
    const BITMAPINFOHEADER format{sizeof(format), rect.right, rect.bottom, 1, kBitsPerPixel, BI_RGB};
    BITMAPINFO info{format};

    void* pixels = nullptr;
    const UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!bitmap)
        throw DriverError("there is no window to take a picture of");

    // Neither the screen, which lags behind, nor the window's usual context, which leaves out its children.
    const HDC source = ::GetDCEx(target, nullptr, DCX_WINDOW | DCX_CACHE);
    ::BitBlt(CMemoryDC(source, bitmap.Get()), 0, 0, rect.right, rect.bottom, source, 0, 0, SRCCOPY);
    ::ReleaseDC(target, source);

    const std::size_t rowSize = (sizeof(RGBTRIPLE) * rect.right + sizeof(DWORD) - 1) / sizeof(DWORD) * sizeof(DWORD);
    const ByteView image(static_cast<const std::uint8_t*>(pixels), rowSize * rect.bottom);
    constexpr WORD kSignature = MAKEWORD('B', 'M');
    constexpr DWORD kHeadersSize = sizeof(BITMAPFILEHEADER) + sizeof(format);
    const BITMAPFILEHEADER header{kSignature, static_cast<DWORD>(kHeadersSize + image.size()), 0, 0, kHeadersSize};

    std::ofstream file(path, std::ios::binary);
    if (!(file << AsText(BytesOf(header)) << AsText(BytesOf(format)) << AsText(image)))
        throw DriverError("cannot write " + path);
}

} // namespace test
