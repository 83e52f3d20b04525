/*
 * Follows window objects from creation to destruction, with exceptions thrown at chosen messages.
 * The window class creates a View for each window, so tests steer and count these objects through
 * static members. Framework exceptions end in RecordingApp, which lists the failed messages, while
 * standard ones travel to the nearest trap or modal loop. The closing tests cover subclassing of a
 * control and the activation context for visual styles.
 */
#include "framework/Wnd.h"

#include "SampleDialog.h"
#include "framework/ExceptionTrap.h"
#include "framework/VisualStyleScope.h"
#include "framework/WinApp.h"
#include "framework/WindowClass.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

constexpr const char* kClassName = "SampleView";

class View : public CWnd
{
public:
    View() { ++alive; }
    ~View() override { --alive; }

    static inline int alive = 0;
    static inline std::function<void(UINT)> onMessage;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Runs before the normal handling, so an exception thrown here keeps the message from the
        // base class.
        onMessage(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RecordingApp : public CWinApp
{
public:
    std::vector<UINT> failedMessages;

    LRESULT ProcessWndProcException(const CException&, const MSG& message) override
    {
        failedMessages.push_back(message.message);
        return AbandonMessage(message);
    }
};

class WindowClasses : public testing::Test
{
protected:
    WindowClasses()
    {
        // The function is static and would otherwise keep the failure set by an earlier test.
        View::onMessage = [](UINT) {};
        EXPECT_TRUE(WindowClass::Register<View>(kClassName, 0));
    }

    static WindowRef CreateView(HWND parent)
    {
        constexpr int kSize = 20;
        return WindowRef(::CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, kSize, kSize, parent,
                                           nullptr, AfxGetInstanceHandle(), nullptr));
    }

    // A template, so that the error is stored and thrown as its own type and not cut down to a
    // base class.
    template <typename Error>
    static void FailAt(UINT failing, Error error)
    {
        View::onMessage = [=](UINT message) {
            if (message == failing)
                throw error;
        };
    }

    RecordingApp app;
    SampleDialog dialog;
};

} // namespace

TEST_F(WindowClasses, GivesEachWindowAnObjectAndGoesWithTheModule)
{
    dialog.Create();
    // Registering the same class again counts as success.
    EXPECT_TRUE(WindowClass::Register<View>(kClassName, 0));
    EXPECT_TRUE(dynamic_cast<View*>(CWnd::FromHandle(CreateView(dialog))));
    EXPECT_EQ(View::alive, 1);
    dialog.DestroyWindow();
    EXPECT_EQ(View::alive, 0);

    // Unloading the module takes the window class with it, so no view can be created until it is
    // registered anew.
    AfxDllMain(DLL_PROCESS_DETACH);
    dialog.Create();
    EXPECT_FALSE(CreateView(dialog));
    EXPECT_TRUE(WindowClass::Register<View>(kClassName, 0));
    EXPECT_TRUE(CreateView(dialog));
}

TEST_F(WindowClasses, RefusesAWindowWhoseCreationFails)
{
    dialog.Create();
    FailAt(WM_CREATE, CMemoryException());
    EXPECT_FALSE(CreateView(dialog));
    EXPECT_THAT(app.failedMessages, ElementsAre(WM_CREATE));

    FailAt(WM_CREATE, std::range_error("broken"));
    // Must be in place before the window is created, as it catches the error that cannot pass
    // through Windows' own code.
    ExceptionTrap trap;
    EXPECT_FALSE(CreateView(dialog));
    EXPECT_THROW(trap.Rethrow(), std::range_error);
    EXPECT_EQ(View::alive, 0);
}

TEST_F(WindowClasses, ReportsAFailedPaintingOnce)
{
    FailAt(WM_PAINT, CMemoryException());
    dialog.onAction = [&] { CreateView(dialog); };
    const test::Session run([&] { return dialog.DoModal(); });
    run[IDC_ACTION].Click();
    // Windows sends WM_PAINT again as long as the area stays invalid, so a single entry shows that
    // the failed painting was not repeated.
    EXPECT_THAT(app.failedMessages, ElementsAre(WM_PAINT));
}

TEST_F(WindowClasses, CarriesAStandardErrorOutOfPaintingAndDestruction)
{
    dialog.onInit = [&] { CreateView(dialog); };
    for (const UINT message : {WM_PAINT, WM_DESTROY})
    {
        FailAt(message, std::range_error("broken"));
        test::Session run([&] { return dialog.DoModal(); });
        // Painting fails by itself once the dialog is visible; destruction has to be started by
        // closing it.
        if (message == WM_DESTROY)
            run[IDOK].Click();
        EXPECT_THROW(run.Result(), std::range_error);
        EXPECT_EQ(View::alive, 0);
    }
}

TEST_F(WindowClasses, ShowsAStandardErrorThatHasNowhereToGo)
{
    dialog.Create();
    FailAt(WM_CREATE, std::range_error("broken"));
    // No modal loop or trap surrounds the call, so the error's text is shown in a message box.
    const test::Session run([&] { CreateView(dialog); });
    EXPECT_EQ(test::AnswerMessageBox(), "broken");
}

TEST(Wnd, FiltersAControlsMessagesOnlyWhileItLives)
{
    class DigitsOnly : public CWnd
    {
        void OnChar(UINT character) override
        {
            // Other characters never reach the base class and so are not entered: "a1b2" gives
            // "12".
            if (character >= '0' && character <= '9')
                CWnd::OnChar(character);
        }
    };
    SampleDialog dialog;
    const test::Session run([&] { return dialog.DoModal(); });
    {
        // Lives only in this block; the control outlasts it and takes letters again afterwards.
        DigitsOnly edit;
        edit.SubclassDlgItem(IDC_NAME, dialog);
        // A control that already has an object cannot be given a second one.
        EXPECT_THROW(CWnd().SubclassDlgItem(IDC_NAME, dialog), CResourceException);
        run[IDC_NAME].Type("a1b2");
        EXPECT_EQ(edit.GetWindowText(), "12");
    }
    run[IDC_NAME].Type("a1b2");
    EXPECT_EQ(run[IDC_NAME].Text(), "a1b2");
}

TEST(VisualStyleScope, ActivatesTheModulesOwnManifest)
{
    const auto activeContext = [] {
        // GetCurrentActCtx adds a reference, which the handle releases.
        UniqueHandle<HANDLE, ::ReleaseActCtx> context;
        ::GetCurrentActCtx(context.Put());
        return context;
    };
    {
        const VisualStyleScope style;
        ACTCTX_SECTION_KEYED_DATA found{.cbSize = sizeof(found)};
        ASSERT_TRUE(::FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                               ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION, L"Button", &found));
        const UniqueHandle<HANDLE, ::ReleaseActCtx> source(found.hActCtx);
        // The redirection of "Button" must come from the context that the scope activated, not
        // from another one.
        EXPECT_EQ(source.Get(), activeContext().Get());
    }
    EXPECT_FALSE(activeContext());
}
