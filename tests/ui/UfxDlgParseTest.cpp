#include "ui/UfxDlgParse.h"

#include "framework/Resources.h"
#include "framework/UniqueHandle.h"
#include "support/Driver.h"
#include "support/UfxErrors.h"

namespace
{

constexpr UINT kLabel = 99;
constexpr UINT kEdit = 100;
constexpr UINT kComboBox = 101;

class UfxDlgParse : public testing::Test
{
protected:
    UfxDlgParse()
    {
        AddControl("STATIC", "Time &Out:", 0, kLabel);
        AddControl("EDIT", "", WS_TABSTOP, kEdit);
        AddControl("COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWN, kComboBox);
        // A new window becomes active through the display server, which may take its time on a busy machine; the
        // message box belongs to the window that is active when it opens.
        test::WaitUntil([&] { return ::GetActiveWindow() == m_dialog.Get(); });
    }

    WindowRef Dialog() const { return WindowRef(m_dialog.Get()); }

private:
    void AddControl(const char* windowClass, const char* text, DWORD style, UINT_PTR id)
    {
        ::CreateWindowExA(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 20, m_dialog.Get(),
                          reinterpret_cast<HMENU>(id), nullptr, nullptr);
    }

    UniqueHandle<HWND, ::DestroyWindow> m_dialog{::CreateWindowExA(
        0, WC_DIALOG, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr, AfxGetInstanceHandle(), nullptr)};
};

TEST_F(UfxDlgParse, FocusesTheFieldAndSelectsTheOffendingToken)
{
    for (const UINT id : {kComboBox, kEdit})
    {
        Dialog().SetDlgItemText(id, "12 oops 34");
        CUfxDlgParse scanner(Dialog(), id);
        EXPECT_EQ(scanner.ParseNumber(UfxNumber::SkipBlanks), 12U);
        const auto error = test::Raised<CUfxException>([&] { scanner.ParseNumber(); });
        ASSERT_TRUE(error);

        const test::Session report([&] { scanner.ReportError(*error); });
        EXPECT_EQ(test::AnswerMessageBox(), "Error 2021 - \nNumber expected: oops.");
        const test::Window field(Dialog().GetDlgItem(id));
        EXPECT_TRUE(field.HasFocus()) << id;
        EXPECT_EQ(field.Handle().SendMessage(id == kEdit ? EM_GETSEL : CB_GETEDITSEL), MAKELRESULT(3, 7)) << id;
    }
}

TEST_F(UfxDlgParse, NamesAFieldByItsLabel)
{
    CUfxException error(0);
    CUfxDlgParse(Dialog(), kEdit).GetFieldLabel(error);
    EXPECT_EQ(error.GetContext(), "Time Out");
}

} // namespace
