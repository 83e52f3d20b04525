#include "base/Application.h"

#include "base/Exception.h"
#include "language/LanguageModule.h"
#include "resources/ErrorIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <io.h>
#include <stdexcept>

TEST(Application, IsCurrentWhileItLivesAndLeavesNothingBehind)
{
    {
        test::App app;
        app.SpeakGerman();
        EXPECT_EQ(dxs::Application::Instance(), &app);
        EXPECT_EQ(dxs::StartUp::Instance(), &app);
        EXPECT_EQ(dxs::GetApplicationPath(), test::TempPath("ruriru64.cpl"));
    }
    EXPECT_EQ(dxs::Application::Instance(), nullptr);
    EXPECT_FALSE(dxs::StartUp::IsInitialized());
    EXPECT_EQ(dxs::GetApplicationPath().GetName(), "base_tests.exe");
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(::GetModuleHandleA("ruriru64.lDe"), nullptr);
}

TEST(Application, LearnsItsModuleWhenItStarts)
{
    dxs::Application app("ZK", "ruriru64");
    EXPECT_EQ(app.GetModulePath(), "");

    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetModuleHandle(), ::GetModuleHandleA(nullptr));
    EXPECT_EQ(app.GetModulePath().GetName(), "base_tests.exe");
    EXPECT_TRUE(app.GetModulePath().FileExists());
}

TEST(Application, ReportsErrorsOnTheConsoleUnderItsStartUpName)
{
    test::App app;
    app.SetAppName("A caption");

    testing::internal::CaptureStdout();
    const int numbered = app.ReportException(dxs::Exception(IDS_ERR_ITEM_NOT_FOUND));
    const int other = app.ReportException(std::runtime_error("trouble"));

    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ruriru64: fatal error ZK1147 - item not found.\nruriru64: trouble\n");
    EXPECT_EQ(numbered, IDS_ERR_ITEM_NOT_FOUND);
    EXPECT_EQ(other, 0);
}

TEST(Application, AnAbortEndsTheProcess)
{
    const auto abort = [](dxs::ErrorCode code) {
        // A death test sees only the standard error.
        ::_dup2(::_fileno(stderr), ::_fileno(stdout));
        test::App().ReportException(dxs::AbortException(code));
    };
    EXPECT_EXIT(abort(dxs::AbortException::kAbortedByUser), testing::ExitedWithCode(11), "ruriru64: aborted by user");
    EXPECT_EXIT(abort(7), testing::ExitedWithCode(7), "^$");
}
