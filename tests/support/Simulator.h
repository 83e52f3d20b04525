#pragma once

// Test programs that include this link the target `simulator_fixture`.

#include "keyaccess/CallZkModule.h"
#include "keyaccess/ZkApi.h"
#include "simulator/Monitor.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace test
{

/// Puts the simulated API library within reach of this process for as long as the object lives; without one there is
/// no library. It serves a loaded applet DLL as well as the code linked into the test program, for which it owns the
/// CCallZkModule: declare it before whatever calls the API.
///
/// The test fails when the library had to reject a call for a wrong sub-code, size or fixed field.
class Simulator
{
public:
    /// Raises std::runtime_error, naming the line, for a mistake in the scenario (docs/simulator.md).
    explicit Simulator(std::string_view scenario = {});
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator();

    /// Takes effect with the next call. Open handles and recorded events stay; faults count their calls anew.
    void SetScenario(std::string_view scenario);

    // These three act on the next load: a library that is loaded stays as it is until UnloadZkApi.

    /// From now on only a copy that has been installed into the system folder is found. It plays the same scenario.
    void HideLibrary();
    void ShowLibrary();

    /// From now on the library lacks this export.
    void RemoveFunction(zks::api::Ordinal function);

    /// Moves the library's clock on, as if that time had passed.
    void AdvanceClock(std::chrono::milliseconds time);

    /// Whether any module of this process has the library loaded.
    static bool IsLoaded();

    /// The calls since the start or ClearCalls, in order. ZkbGetLastError is not logged.
    std::vector<sim::Call> Calls() const;
    std::vector<sim::Call> Calls(zks::api::Ordinal function) const;
    std::size_t CallCount(zks::api::Ordinal function) const;
    void ClearCalls();

    /// Servers and boxes that were opened and not yet given back, even if the library has been unloaded since.
    int OpenHandles() const;

    /// The number of rejected calls since the last time; they no longer fail the test.
    std::size_t TakeRejectedCalls();

    /// The installer's source folder, without a closing backslash: DARADIV64.SYS and RUDIZID2_64.SYS (startable
    /// drivers), ZIDUD64.DLL and ZKEXT64.dll, all plain and of version 6.1.0.500. Never write to it.
    static std::string MediaFolder();

    /// The text of simulator/example.scenario.
    static std::string ExampleScenario();

private:
    void SearchLibraryIn(const std::string& folder);

    sim::Monitor m_monitor;
    CCallZkModule m_module;
    std::string m_originalSearchPath;
    std::string m_libraryFolder;
};

} // namespace test
