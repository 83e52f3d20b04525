#pragma once

#include "base/StringBase.h"

#include <cstdint>

namespace dxs
{

/// The texts that tell a program's version, in the wording of the current language.
class VersionBanner
{
public:
    /// Levels below this are previews (Concept, Alpha, Beta, Gamma); the 26 above it add a letter to the version.
    static constexpr int kReleaseLevel = 500;

    /// Years may have two digits. Without a month there is only the version text. The build is not shown.
    VersionBanner(std::uint32_t major, std::uint32_t minor, std::uint64_t build, int level, int year = 0, int month = 0,
                  int day = 0, int firstYear = 0);

    /// "Version 5.01 of Nov/14/2005", or the version text when there is no date.
    [[nodiscard]] const StringBase& GetText() const { return m_versionLine; }
    /// "5.01", "5.01g" or "5.01Beta (Level 50)"
    [[nodiscard]] const StringBase& GetVersionText() const { return m_versionText; }
    /// The copyright line; empty when there is no date.
    [[nodiscard]] const StringBase& GetMakerText() const { return m_makerLine; }

    [[nodiscard]] static StringBase FormatVersion(std::uint32_t major, std::uint32_t minor, int level);
    /// "Nov/04/2005"
    [[nodiscard]] static StringBase FormatDate(int year, int month, int day);

private:
    StringBase m_versionText;
    StringBase m_versionLine;
    StringBase m_makerLine;
};

} // namespace dxs
