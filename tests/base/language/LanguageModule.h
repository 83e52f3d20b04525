#pragma once

#include "base/Application.h"
#include "support/Files.h"
#include "support/Isolated.h"

#include <string>

namespace test
{

/// Copies the German test module to `path` and returns its full path.
inline std::string PutLanguageModule(const std::string& path)
{
    return PutFile(path, FileContents(BuiltFile("tests/base/language/test_language.dll")));
}

/// A started application that believes it lies in the test's folder.
class App : public dxs::Application
{
public:
    App() : Application("ZK", "ruriru64")
    {
        Application::InitInstance();
        SetModulePath(TempPath("ruriru64.cpl"));
    }

    void SpeakGerman()
    {
        PutLanguageModule("ruriru64.lDe");
        LoadLanguageModule({}, LANG_GERMAN);
    }
};

} // namespace test
