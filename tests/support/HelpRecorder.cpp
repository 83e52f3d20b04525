#include "support/HelpRecorder.h"

#include "support/Files.h"

#include <htmlhelp.h>

#include <stdexcept>

namespace test
{
namespace
{

using HtmlHelpFunction = decltype(::HtmlHelpA);

std::vector<HelpRequest> g_requests;

HWND WINAPI Record(HWND window, LPCSTR file, UINT command, DWORD_PTR data)
{
    HelpRequest request{window, file, command, static_cast<DWORD>(data)};
    if (command == HH_TP_HELP_WM_HELP || command == HH_TP_HELP_CONTEXTMENU)
    {
        const auto* ids = reinterpret_cast<const DWORD*>(data);
        request.controlId = ids[0];
        request.helpId = ids[1];
    }
    g_requests.push_back(request);
    return nullptr;
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const HelpRequest& request)
{
    return stream << "command " << request.command << " in " << request.file << " for help id " << request.helpId
                  << ", control " << request.controlId << ", window " << request.window;
}

// Whoever asks for a library by its bare name gets the one of that name that is loaded already.
HelpRecorder::HelpRecorder() : m_engine(::LoadLibraryA(BuiltFile("tests/support/hhctrl.ocx").c_str()))
{
    auto* const forwardTo = FindExport<void(HtmlHelpFunction*)>(m_engine.Get(), "ForwardTo");
    if (!forwardTo)
        throw std::runtime_error("cannot load the stand-in for the help engine");
    forwardTo(&Record);
}

HelpRecorder::~HelpRecorder()
{
    g_requests.clear();
}

std::vector<HelpRequest> HelpRecorder::Take()
{
    return std::exchange(g_requests, {});
}

} // namespace test
