#include "framework/WinApp.h"

#include "framework/ModalLoop.h"
#include "framework/WindowClass.h"
#include "resources/FrameworkIds.h"

namespace
{

CWinApp* g_app = nullptr;
CWnd* g_mainWnd = nullptr;

} // namespace

CWinApp::CWinApp(std::string appName) : m_appName(std::move(appName)), m_previous(std::exchange(g_app, this)) {}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = m_previous;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::Run()
{
    ExceptionTrap trap;
    while (DispatchNextMessage())
        trap.Rethrow();

    MSG quit{};
    ::GetMessageW(&quit, nullptr, WM_QUIT, WM_QUIT);
    return static_cast<int>(quit.wParam);
}

int CWinApp::ExitInstance()
{
    return 0;
}

LRESULT CWinApp::ProcessWndProcException(const CException& error, const MSG& message)
{
    const LRESULT result = AbandonMessage(message);
    if (!dynamic_cast<const CUserException*>(&error))
        AfxMessageBox(AfxLoadString(IDS_INTERNAL_FAILURE), MB_ICONHAND | MB_SYSTEMMODAL);
    return result;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

bool AfxDllMain(DWORD reason) noexcept
{
    try
    {
        if (reason == DLL_PROCESS_ATTACH)
            return !g_app || g_app->InitInstance();

        if (reason == DLL_PROCESS_DETACH)
        {
            const ScopeExit unregister(&WindowClass::UnregisterAll);
            if (g_app)
                g_app->ExitInstance();
        }
        return true;
    }
    catch (...)
    {
        return false;
    }
}

CWnd* AfxGetMainWnd()
{
    return g_mainWnd;
}

void AfxSetMainWnd(CWnd* window)
{
    g_mainWnd = window;
}

HWND AfxGetDialogOwner()
{
    if (const HWND modal = ModalLoop::GetInnermostWindow())
        return modal;
    if (g_mainWnd && *g_mainWnd)
        return *g_mainWnd;
    return ::GetActiveWindow();
}

int AfxMessageBox(std::string_view text, UINT type)
{
    return AfxMessageBox(std::string(text).c_str(), type);
}

int AfxMessageBox(const char* text, UINT type)
{
    return ::MessageBoxA(AfxGetDialogOwner(), text, g_app ? g_app->GetAppName().c_str() : "", type);
}

LRESULT AbandonMessage(const MSG& message)
{
    if (message.message == WM_PAINT)
        ::ValidateRect(message.hwnd, nullptr);
    return message.message == WM_CREATE ? kRefuseCreation : 0;
}
