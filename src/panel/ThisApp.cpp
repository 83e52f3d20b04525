#include "panel/ThisApp.h"

#include "base/Exception.h"
#include "framework/ScopeExit.h"
#include "keyaccess/CallZkModule.h"
#include "keyaccess/Setting.h"
#include "panel/BoxWnd.h"
#include "panel/PropSheet.h"
#include "resources/ErrorIds.h"
#include "resources/PanelIds.h"
#include "ui/UfxAppValues.h"
#include "ui/UfxException.h"
#include "ui/UfxTextGaugeWnd.h"

namespace
{

using zks::setting::kAdvancedView;
using zks::setting::kDefaultPages;

static_assert(kDefaultPages.defaultNumber == ToUnderlying(PageBits::NormalView));

PageBits StartPageFor(ApiCheck check)
{
    switch (check)
    {
    case ApiCheck::NeedsInstallation:
        return PageBits::Install;
    case ApiCheck::LastScanFailed:
        return PageBits::Setup;
    default:
        return PageBits::Contents;
    }
}

dxs::Exception ToLibraryError(const CUfxException& error)
{
    const auto* fileError = dynamic_cast<const CUfxFileException*>(&error);
    const auto& [first, second, third] = error.GetInserts();
    return dxs::Exception(error.GetCode(), fileError ? fileError->GetFileName() : first, second, third,
                          error.GetContext());
}

dxs::FileString HelpFileIn(dxs::FileString installFolder, const dxs::StringBase& languageSuffix)
{
    installFolder.Append("Help\\ZkUse" + languageSuffix + ".chm");
    return installFolder;
}

UniqueModule HoldModule(HMODULE module)
{
    HMODULE held = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const char*>(module), &held);
    return UniqueModule(held);
}

// A message may quote a typed or stored text of any length, which would push the box's button off the screen.
CString Abridged(CString message)
{
    constexpr std::size_t kKeptAtEachEnd = 400;
    if (message.size() > 2 * kKeptAtEachEnd)
        message.replace(kKeptAtEachEnd, message.size() - 2 * kKeptAtEachEnd, " ... ");
    return message;
}

} // namespace

CThisApp::CThisApp(ThisBoxTable& boxTable, ThisApiInfo& apiInfo, ThisSettings& settings,
                   std::span<const PageType> pageTypes)
    : Application("ZK", "ruriru64"), m_boxTable(boxTable), m_apiInfo(apiInfo), m_settings(settings),
      m_pageTypes(pageTypes)
{
    UfxGetAppValues().helpFilePath = [] { return ThisApp().GetHelpFile(); };
}

void CThisApp::UnloadApi()
{
    // First, since releasing a server would load the library again.
    m_boxTable.FreeBoxes();
    UnloadZkApi();
    m_apiInfo.Forget();
}

void CThisApp::OpenFromControlPanel()
{
    // The sheet's loop also dispatches the host's messages, so the host can ask again while it is open.
    if (IsOpen())
        return;

    const ScopedValue opening(m_opener, Opener::ControlPanel);
    const ScopeExit cleanUp([this] { ExitInstance(); });
    if (!InitInstance())
        return;

    do
    {
        m_restartRequested = false;
        RunPropertySheet(m_advancedView ? PageBits::All : m_pageMask, PageBits::None);
    } while (m_restartRequested);
}

CThisApp::OpenResult CThisApp::OpenForProgram(PageBits pageMask, PageBits startPage)
{
    const ScopedValue opening(m_opener, Opener::Program);
    const ScopeExit cleanUp([this] { ExitInstance(); });
    if (!InitInstance())
        return OpenResult::NotInitialized;
    return RunPropertySheet(pageMask, startPage) ? OpenResult::Shown : OpenResult::NoPages;
}

void CThisApp::ToggleView()
{
    m_advancedView = !m_advancedView;
    m_restartRequested = true;
}

void CThisApp::SelectLanguage()
{
    try
    {
        LoadLanguageModule();
    }
    catch (const dxs::Exception&)
    {
        // Most languages have no module.
    }
}

bool CThisApp::InitInstance()
{
    Application::InitInstance();
    if (!m_languageSettled)
        SelectLanguage();

    try
    {
        ReadView();
    }
    catch (const dxs::Exception&)
    {
        // A program can be told; the Control Panel's user needs the applet all the more.
        if (m_opener == Opener::Program)
            throw;
        m_pageMask = PageBits::NormalView;
        m_advancedView = false;
    }
    if (!IsOpen())
        return true;

    SetAppName(LoadResourceText(IDS_APPLET_TITLE));
    if (m_apiInfo.QueryApiVersion())
        m_boxTable.FreeBoxes();
    return BoxWnd::RegisterClass(m_boxTable, m_settings) && RegisterTextGaugeClass();
}

int CThisApp::Run()
{
    try
    {
        return Application::Run();
    }
    catch (const std::exception& error)
    {
        return ReportException(error);
    }
}

int CThisApp::ExitInstance()
{
    BoxWnd::FreeGdiCache();
    BoxWnd::ReleaseSources();
    m_boxTable.Reset();
    return 1;
}

int CThisApp::ReportException(const std::exception& exception)
{
    AfxMessageBox(Abridged(exception.what()));
    return 0;
}

void CThisApp::ReportException(const CException& error)
{
    if (dynamic_cast<const CMemoryException*>(&error))
        ReportException(dxs::Exception(IDS_ERR_OUT_OF_MEMORY));
    else if (const auto* libraryError = dynamic_cast<const CUfxException*>(&error))
        ReportException(ToLibraryError(*libraryError));
    else if (!dynamic_cast<const CUserException*>(&error))
        AfxMessageBox(AfxLoadString(IDS_INTERNAL_FAILURE), MB_ICONHAND | MB_SYSTEMMODAL);
}

LRESULT CThisApp::ProcessWndProcException(const CException& error, const MSG& message)
{
    // First, or a failed WM_PAINT would come again while the report is shown.
    const LRESULT result = AbandonMessage(message);
    ReportException(error);
    return result;
}

bool CThisApp::ReportErrorsOf(const std::function<void()>& action)
{
    try
    {
        action();
        return true;
    }
    catch (const dxs::Exception& error)
    {
        ReportException(error);
    }
    catch (const CUfxException& error)
    {
        ReportException(error);
    }
    return false;
}

void CThisApp::ReadView()
{
    // The user's choice of view, where there is one, overrides both of the machine's values.
    SettingsSection view = m_settings.Select(kAdvancedView, dxs::ProfilingMode::User);
    if (!view->HasValue(kAdvancedView.name))
    {
        view = m_settings.Select(kAdvancedView);
        m_pageMask = static_cast<PageBits>(zks::ReadNumber(m_settings.Select(kDefaultPages), kDefaultPages));
    }
    m_pageMask |= PageBits::NormalView;
    m_advancedView = zks::ReadNumber(view, kAdvancedView) != 0;
}

bool CThisApp::RunPropertySheet(PageBits pageMask, PageBits startPage)
{
    m_languageSettled = true;
    if (startPage == PageBits::None)
    {
        startPage = StartPageFor(
            m_apiInfo.CheckApiLibrary(m_boxTable.GetUser(), [this] { return m_settings.LastScanFailed(); }));
        // The normal view has no Setup page, and its first page would repeat the scan that ended the last run.
        if (pageMask != PageBits::All)
            pageMask |= startPage;
    }

    // Each page is made when it is first shown, and the host may have the language selected anew before that.
    const UniqueModule templates = HoldModule(AfxGetResourceHandle());
    CPropSheet sheet(m_controlPanelWindow);
    if (!sheet.AddPages(m_pageTypes, pageMask))
        return false;
    AfxSetMainWnd(&sheet);
    m_boxTable.Reset();
    sheet.SelectStartPage(startPage);

    try
    {
        if (sheet.DoModal() == IDOK)
            zks::WriteNumber(m_settings.Select(kAdvancedView, dxs::ProfilingMode::User), kAdvancedView, m_advancedView);
    }
    catch (const std::exception& error)
    {
        ReportException(error);
    }
    return true;
}

CString CThisApp::GetHelpFile()
{
    try
    {
        const dxs::StringBase folder = m_settings.ReadInstallFolder();
        const dxs::FileString translated = HelpFileIn(folder, GetLanguageSuffix());
        return translated.FileExists() ? translated : HelpFileIn(folder, "Us");
    }
    catch (const dxs::Exception& error)
    {
        // Passing this on would end the sheet with all its unapplied edits.
        ReportException(error);
        throw CUserException();
    }
}

CThisApp& ThisApp()
{
    return static_cast<CThisApp&>(*dxs::Application::Instance());
}

dxs::StringBase LoadResourceText(UINT id)
{
    return dxs::StringBase::FromId(id);
}
