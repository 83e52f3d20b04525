#pragma once

#include "simulator/Scenario.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim
{

/// Watches the file that the environment names. Another name is noticed at once; the file itself is looked at only
/// every tenth of a second, which keeps the library's calls cheap.
class ScenarioFile
{
public:
    /// The scenario, when it has changed since the last time. Without a file, that is a computer without a driver.
    /// A file with a mistake is reported on standard error and counts as no change. `now` is in milliseconds.
    std::optional<Scenario> Poll(std::uint64_t now);

    /// The scenario that holds while there is no file.
    static Scenario WithoutDriver();

private:
    std::string m_path;
    std::optional<std::string> m_text;
    std::uint64_t m_nextLook = 0;
};

} // namespace sim
