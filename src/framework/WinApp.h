#pragma once

#include "framework/Exception.h"
#include "framework/Resources.h"
#include "framework/Win32.h"

#include <string>
#include <string_view>

class CWnd;

/// The application object: a module's start and exit, its name, and the receiver of the errors that leave message
/// handlers. The one constructed last is the current one until it is destroyed; the layer also works without any.
///
/// Like the whole window layer, it is used by one thread at a time.
class CWinApp
{
public:
    explicit CWinApp(std::string appName = {});
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    /// The caption of message boxes.
    const std::string& GetAppName() const { return m_appName; }
    void SetAppName(std::string appName) { m_appName = std::move(appName); }

    /// Called when the DLL is loaded; false makes the loading fail.
    virtual bool InitInstance();

    /// Dispatches the thread's messages until WM_QUIT and returns its exit code. A std::exception that leaves a
    /// handler ends the loop and is raised again from here.
    virtual int Run();

    /// Called when the DLL is unloaded.
    virtual int ExitInstance();

    /// Reports an error that left the handler of `message`, and returns that message's result. This one shows
    /// "Internal application error." unless the error is a CUserException, and returns AbandonMessage(message).
    virtual LRESULT ProcessWndProcException(const CException& error, const MSG& message);

private:
    std::string m_appName;
    CWinApp* m_previous;
};

/// The current application object, or null.
CWinApp* AfxGetApp();

/// All that a DllMain has to do: starts the application object at load, and at unload ends it and unregisters the
/// module's window classes. Lets no exception out.
bool AfxDllMain(DWORD reason) noexcept;

/// The main window, or null. It is forgotten when its window or its object is destroyed.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

/// The owner for a dialog that was given none: the innermost modal window, else the main window, else the thread's
/// active window, else null.
HWND AfxGetDialogOwner();

/// Shows a message under the application's name and returns the button pressed. `type` holds MB_ flags.
int AfxMessageBox(std::string_view text, UINT type = MB_OK);

/// The same without allocating, so that it can report a lack of memory.
int AfxMessageBox(const char* text, UINT type = MB_OK);

/// Closes a message whose handler failed, without telling the user, and returns its result: WM_CREATE refuses the
/// window, WM_PAINT validates it so that the failure does not repeat for ever.
LRESULT AbandonMessage(const MSG& message);
