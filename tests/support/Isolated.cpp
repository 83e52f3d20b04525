#include "support/Isolated.h"

#include "framework/Registry.h"
#include "framework/SystemPaths.h"
#include "support/Files.h"

#include <cstdlib>
#include <stdexcept>

namespace test
{
namespace
{

const HKEY kRoots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT};

unsigned g_testNumber = 0;

std::string TestName()
{
    return Printf("t%lX-%u", ::GetCurrentProcessId(), g_testNumber);
}

} // namespace

std::string TempFolder()
{
    return "C:\\" + TestName();
}

std::string TempPath(std::string_view name)
{
    return TempFolder().append("\\").append(name);
}

MissingTempFolder::MissingTempFolder()
{
    const std::string folder = TempPath("missing");
    ::SetEnvironmentVariableA("TEMP", folder.c_str());
    ::SetEnvironmentVariableA("TMP", folder.c_str());
    if (QueryText(::GetTempPathA) != folder + '\\' || Exists(folder))
        throw std::runtime_error("cannot take the folder for temporary files away");
}

MissingTempFolder::~MissingTempFolder()
{
    const std::string folder = TempFolder();
    ::SetEnvironmentVariableA("TEMP", folder.c_str());
    ::SetEnvironmentVariableA("TMP", folder.c_str());
}

void UseRealRegistry()
{
    for (HKEY root : kRoots)
        ::RegOverridePredefKey(root, nullptr);
}

bool HasLoopbackOnly()
{
    const char* setting = std::getenv("RURIRU_LOOPBACK_ONLY");
    return setting && std::string_view(setting) == "1";
}

Isolation::Isolation() : m_locale(::GetThreadLocale())
{
    ++g_testNumber;

    const std::string folder = TempFolder();
    if (!::CreateDirectoryA(folder.c_str(), nullptr) || !::SetCurrentDirectoryA(folder.c_str()))
        throw std::runtime_error("cannot create " + folder);
    ::SetEnvironmentVariableA("TEMP", folder.c_str());
    ::SetEnvironmentVariableA("TMP", folder.c_str());

    const auto parent = registry::CreateKey(HKEY_CURRENT_USER, "Software\\Tests\\" + TestName(), KEY_ALL_ACCESS);
    for (HKEY root : kRoots)
    {
        auto standIn = registry::CreateKey(parent.Get(), std::to_string(m_roots.size()), KEY_ALL_ACCESS);
        if (!standIn || ::RegOverridePredefKey(root, standIn.Get()) != ERROR_SUCCESS)
            throw std::runtime_error("cannot isolate the registry");
        m_roots.push_back(std::move(standIn.handle));
    }
}

Isolation::~Isolation()
{
    UseRealRegistry();
    ::SetThreadLocale(m_locale);
}

} // namespace test
