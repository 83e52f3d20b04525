#pragma once

#include "panel/SettingsPage.h"
#include "ui/UfxControlDraw.h"

#include <optional>

/// The About page: the versions of the applet, of the driver and of two further components. It reads where one of
/// them is installed, and writes nothing.
class CDlgAbout : public CSettingsPage
{
public:
    explicit CDlgAbout(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;
    void LoadSettings() override;
    bool SaveSettings() override { return true; }

private:
    /// None when the component is not installed or its version cannot be read.
    static std::optional<CString> GetComLibraryVersionText(ThisSettings& settings);
    static std::optional<CString> GetJniLibraryVersionText();

    CUfxControlDraw m_logo;
};
