#include "ui/UfxVersion.h"

#include <array>

CString UfxRelease::Format() const
{
    return Printf("%u.%02u", major, minor);
}

CString UfxVersion::Format() const
{
    constexpr std::array kStages = {"Concept", "Alpha", "Beta", "Gamma"};
    constexpr WORD kLevelsPerStage = 100;
    constexpr WORD kFirstUpdate = 501;
    constexpr WORD kLastUpdate = kFirstUpdate + 'z' - 'a';

    CString text = GetRelease().Format();
    if (const std::size_t stage = revision / kLevelsPerStage; stage < kStages.size())
        text += Printf("%s (Level %d)", kStages[stage], revision % kLevelsPerStage);
    else if (revision >= kFirstUpdate && revision <= kLastUpdate)
        text += static_cast<char>('a' + revision - kFirstUpdate);
    return text;
}
