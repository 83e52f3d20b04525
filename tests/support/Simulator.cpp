#include "support/Simulator.h"

#include "framework/Text.h"
#include "simulator/Scenario.h"
#include "support/Files.h"

#include <dbghelp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <utility>

using zks::api::kLibraryName;
using zks::api::Ordinal;

namespace test
{
namespace
{

constexpr char kSearchPathVariable[] = "PATH";

/// Not the test's own folder, which a test may expect to be empty.
std::string WorkFolder()
{
    return Printf("C:\\simulator-%lX", ::GetCurrentProcessId());
}

std::string UnusedPath()
{
    static unsigned s_count = 0;
    return Printf("%s\\%u", WorkFolder(), ++s_count);
}

std::string SearchPath()
{
    std::string path(::GetEnvironmentVariableA(kSearchPathVariable, nullptr, 0), '\0');
    path.resize(::GetEnvironmentVariableA(kSearchPathVariable, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

/// Clears a slot of the export table in the bytes of a DLL.
void ClearExport(std::string& image, Ordinal function)
{
    ULONG size = 0;
    const auto* exports = static_cast<const IMAGE_EXPORT_DIRECTORY*>(
        ::ImageDirectoryEntryToData(image.data(), FALSE, IMAGE_DIRECTORY_ENTRY_EXPORT, &size));
    auto* slots = static_cast<DWORD*>(
        ::ImageRvaToVa(::ImageNtHeader(image.data()), image.data(), exports->AddressOfFunctions, nullptr));
    slots[static_cast<DWORD>(function) - exports->Base] = 0;
}

} // namespace

Simulator::Simulator(std::string_view scenario) : m_originalSearchPath(SearchPath())
{
    SetScenario(scenario);

    // A library that an earlier test left loaded has kept the activity alive.
    ++m_monitor->session;
    m_monitor->openHandles = 0;
    TakeRejectedCalls();
    ClearCalls();
    ShowLibrary();
}

Simulator::~Simulator()
{
    EXPECT_EQ(TakeRejectedCalls(), 0u) << "The API library rejected calls that break its interface.";
    m_module.Unload();
    HideLibrary();
    ::SetEnvironmentVariableA(sim::kScenarioVariable, nullptr);
    std::error_code stillLoaded;
    std::filesystem::remove_all(WorkFolder(), stillLoaded);
}

void Simulator::SetScenario(std::string_view scenario)
{
    sim::ParseScenario(scenario);
    // The library notices a file of another name at once.
    ::SetEnvironmentVariableA(sim::kScenarioVariable, PutFile(UnusedPath(), scenario).c_str());
}

void Simulator::HideLibrary()
{
    m_libraryFolder.clear();
    ::SetEnvironmentVariableA(kSearchPathVariable, m_originalSearchPath.c_str());
}

void Simulator::ShowLibrary()
{
    SearchLibraryIn(MediaFolder());
}

void Simulator::RemoveFunction(Ordinal function)
{
    std::string image = FileContents(m_libraryFolder + '\\' + kLibraryName);
    ClearExport(image, function);
    const std::string folder = UnusedPath();
    PutFile(folder + '\\' + kLibraryName, image);
    SearchLibraryIn(folder);
}

void Simulator::AdvanceClock(std::chrono::milliseconds time)
{
    m_monitor->clockAhead += time.count();
}

bool Simulator::IsLoaded()
{
    return ::GetModuleHandleA(kLibraryName) != nullptr;
}

std::vector<sim::Call> Simulator::Calls() const
{
    const auto logged = std::span(m_monitor->calls).first(m_monitor->loggedCalls);
    return {logged.begin(), logged.end()};
}

std::vector<sim::Call> Simulator::Calls(Ordinal function) const
{
    std::vector<sim::Call> calls = Calls();
    std::erase_if(calls, [function](const sim::Call& call) { return call.function != function; });
    return calls;
}

std::size_t Simulator::CallCount(Ordinal function) const
{
    return m_monitor->callCounts[static_cast<std::size_t>(function)];
}

void Simulator::ClearCalls()
{
    m_monitor->loggedCalls = 0;
    m_monitor->callCounts = {};
}

int Simulator::OpenHandles() const
{
    return m_monitor->openHandles;
}

std::size_t Simulator::TakeRejectedCalls()
{
    return std::exchange(m_monitor->rejectedCalls, 0);
}

std::string Simulator::MediaFolder()
{
    return BuiltFile("simulator/media");
}

std::string Simulator::ExampleScenario()
{
    return FileContents("Z:" SOURCE_FOLDER "/simulator/example.scenario");
}

void Simulator::SearchLibraryIn(const std::string& folder)
{
    m_libraryFolder = folder;
    ::SetEnvironmentVariableA(kSearchPathVariable, (folder + ';' + m_originalSearchPath).c_str());
}

} // namespace test
