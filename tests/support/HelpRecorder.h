#pragma once

// Test programs that include this link the target `help_recorder`.

#include "framework/UniqueHandle.h"

#include <ostream>
#include <string>
#include <vector>

namespace test
{

/// One call of the HTML Help engine.
struct HelpRequest
{
    HWND window = nullptr;
    std::string file;
    UINT command = 0; ///< An HH_ constant.
    DWORD helpId = 0;
    DWORD controlId = 0; ///< Only of a pop-up.

    bool operator==(const HelpRequest&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const HelpRequest& request);

/// Stands in for the HTML Help engine, for the test program and a loaded applet alike, provided that it exists before
/// they first ask for help.
class HelpRecorder
{
public:
    HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;
    ~HelpRecorder();

    /// The requests since the last time.
    std::vector<HelpRequest> Take();

private:
    UniqueModule m_engine;
};

} // namespace test
