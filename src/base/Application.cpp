#include "base/Application.h"

#include "base/Console.h"
#include "base/Exception.h"
#include "framework/SystemPaths.h"
#include "resources/BaseIds.h"

#include <cstdlib>

namespace dxs
{
namespace
{

constinit Application* g_instance = nullptr;

[[noreturn]] void Abort(ErrorCode exitCode, const StringBase& appName)
{
    constexpr std::string_view kBlankTheLine = "\r\r\t\t\t\t\t\t\t\t\t       \r";

    if (exitCode == AbortException::kAbortedByUser)
        Console() << kBlankTheLine << StringBase::FromId(IDS_ABORTED_BY_USER, appName) << std::endl;
    std::exit(static_cast<int>(exitCode));
}

} // namespace

Application::Application(std::string_view errorPrefix, const char* appName)
    : StartUp(errorPrefix, appName), CWinApp(appName)
{
    g_instance = this;
}

Application::~Application()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Application* Application::Instance()
{
    return g_instance;
}

bool Application::InitInstance()
{
    SetModuleHandle(AfxGetInstanceHandle());
    m_modulePath = ModuleFileName(GetModuleHandle());
    return true;
}

int Application::ReportException(const std::exception& exception)
{
    if (const auto* abort = dynamic_cast<const AbortException*>(&exception))
        Abort(abort->GetCode(), GetAppName());

    if (const auto* numbered = dynamic_cast<const Exception*>(&exception))
    {
        Console() << numbered->what() << std::endl;
        return static_cast<int>(numbered->GetCode());
    }

    Console() << GetAppName() << ": " << exception.what() << std::endl;
    return 0;
}

FileString GetApplicationPath()
{
    return g_instance ? g_instance->GetModulePath() : FileString(ModuleFileName(nullptr));
}

} // namespace dxs
