#pragma once

#include "base/Application.h"
#include "base/SystemInfo.h"
#include "panel/PageType.h"
#include "panel/ThisApiInfo.h"
#include "panel/ThisBoxTable.h"
#include "panel/ThisSettings.h"
#include "panel/ThisSubSystem.h"

#include <functional>
#include <span>

/// The application object: opens the sheet, reports errors, and holds what all pages share.
class CThisApp : public dxs::Application
{
public:
    /// All must outlive the object. `pageTypes` is in the order of the sheet's tabs.
    CThisApp(ThisBoxTable& boxTable, ThisApiInfo& apiInfo, ThisSettings& settings, std::span<const PageType> pageTypes);

    ThisApiInfo& GetApiInfo() { return m_apiInfo; }
    const dxs::SystemInfo& GetSystemInfo() const { return m_systemInfo; }
    ThisSettings& GetSettings() { return m_settings; }
    ThisBoxTable& GetBoxTable() { return m_boxTable; }

    /// The local driver, whatever the box table holds.
    CThisSubSystem& GetSubSystem() { return m_subSystem; }

    /// Lets go of the API library and all that is known through it, before a component is changed. The next view of the
    /// boxes scans again.
    void UnloadApi();

    /// The parent of the sheet.
    void SetControlPanelWindow(HWND window) { m_controlPanelWindow = window; }

    /// Shows the sheet in the user's view, and again for as long as the user changes the view.
    void OpenFromControlPanel();

    enum class OpenResult
    {
        Shown,
        NotInitialized,
        NoPages,
    };

    /// Shows the sheet once, with the pages that another program has chosen. Without a start page, the state of the
    /// installation decides. Raises dxs::Exception if the stored view is not valid.
    [[nodiscard]] OpenResult OpenForProgram(PageBits pageMask, PageBits startPage);

    /// Whether one of the two calls above is under way.
    bool IsOpen() const { return m_opener != Opener::Nobody; }

    bool IsAdvancedView() const { return m_advancedView; }

    /// Changes the view and asks for the sheet to be shown again once it has ended.
    void ToggleView();

    /// Loads the language module of the thread's locale; without a sound one the built-in texts serve.
    void SelectLanguage();

    /// At load, only reads the view; while the sheet is being opened, also prepares its windows.
    bool InitInstance() override;
    int Run() override;
    int ExitInstance() override;

    /// Shows the error's text in a message box.
    int ReportException(const std::exception& exception) override;
    void ReportException(const CException& error);
    LRESULT ProcessWndProcException(const CException& error, const MSG& message) override;

    /// Runs `action` and reports an error of the libraries instead of passing it on. True if there was none.
    bool ReportErrorsOf(const std::function<void()>& action);

private:
    enum class Opener
    {
        Nobody,
        ControlPanel,
        Program,
    };

    void ReadView();
    bool RunPropertySheet(PageBits pageMask, PageBits startPage);
    CString GetHelpFile();

    ThisBoxTable& m_boxTable;
    ThisApiInfo& m_apiInfo;
    ThisSettings& m_settings;
    std::span<const PageType> m_pageTypes;

    dxs::SystemInfo m_systemInfo;
    CThisSubSystem m_subSystem;

    PageBits m_pageMask = PageBits::NormalView;
    bool m_advancedView = false;
    bool m_restartRequested = false;
    bool m_languageSettled = false;
    Opener m_opener = Opener::Nobody;
    HWND m_controlPanelWindow = nullptr;
};

/// The one application object, which must exist.
CThisApp& ThisApp();

/// The text of the language module, else of the applet; empty if neither has it.
dxs::StringBase LoadResourceText(UINT id);
