#pragma once

// Every test starts with an empty registry and an empty folder of its own. Whatever else it changes (services, the
// Windows folder) is gone with the Wine prefix when its suite ends.

#include "framework/UniqueHandle.h"

#include <string>
#include <string_view>
#include <vector>

namespace test
{

/// The running test's folder, without a closing backslash. It is also TEMP, TMP and the current folder.
std::string TempFolder();

/// The full path of `name` in the running test's folder.
std::string TempPath(std::string_view name);

/// For its lifetime TEMP and TMP name a folder that does not exist, so that the system has no folder for temporary
/// files; then they name the running test's folder again. Throws when the system names another folder.
class MissingTempFolder
{
public:
    MissingTempFolder();
    MissingTempFolder(const MissingTempFolder&) = delete;
    MissingTempFolder& operator=(const MissingTempFolder&) = delete;
    ~MissingTempFolder();
};

/// Gives the rest of the running test the prefix's real registry, which Wine's services and devices live in.
void UseRealRegistry();

/// Whether loopback is the only network there is. A test that sends a packet skips itself otherwise.
bool HasLoopbackOnly();

/// The surroundings of one test; the test programs' `main` holds one for each.
class Isolation
{
public:
    Isolation();
    Isolation(const Isolation&) = delete;
    Isolation& operator=(const Isolation&) = delete;
    ~Isolation();

private:
    std::vector<UniqueKey> m_roots;
    LCID m_locale;
};

} // namespace test
