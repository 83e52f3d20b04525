#pragma once

#include "base/settings/ProfilingIni.h"

namespace dxs
{

/// Settings from an INI text in memory, which are never written anywhere.
class ProfilingIniMemBuff final : public ProfilingIni
{
public:
    [[nodiscard]] bool Flush() override { return true; }

    /// Fills the store: the text is a whole INI file and replaces all data.
    void WriteSection(const StringBase& text, char /*separator*/) override
    {
        m_text = text;
        ParseText();
    }

private:
    StringBase LoadText() override { return m_text; }

    StringBase m_text;
};

} // namespace dxs
