#pragma once

#include "base/FileString.h"
#include "base/StartUp.h"
#include "framework/WinApp.h"

#include <exception>
#include <string_view>

namespace dxs
{

/// The base of the application object: the start-up object and the window layer's application in one.
class Application : public StartUp, public CWinApp
{
public:
    Application(std::string_view errorPrefix, const char* appName);
    ~Application() override;

    /// Null when there is none.
    [[nodiscard]] static Application* Instance();

    using StartUp::GetAppName;

    /// Empty until InitInstance.
    [[nodiscard]] FileString GetModulePath() const override { return m_modulePath; }
    void SetModulePath(FileString path) { m_modulePath = std::move(path); }

    /// Records the handle and the path of the module that holds the program.
    bool InitInstance() override;

    /// Writes the message to the console and returns the error number, 0 for an exception that has none.
    /// An AbortException ends the process instead.
    virtual int ReportException(const std::exception& exception);

private:
    FileString m_modulePath;
};

/// The module path of the application object; without one, the path of the process's executable.
[[nodiscard]] FileString GetApplicationPath();

} // namespace dxs
