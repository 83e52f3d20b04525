#pragma once

#include "panel/PropPage.h"
#include "ui/UfxControlDraw.h"

#include <optional>

/// The About page: the versions of the applet, of the driver and of two further components.
class CDlgAbout : public CPropPage
{
public:
    explicit CDlgAbout(CPropSheet& sheet);

protected:
    bool OnInitDialog() override;

private:
    /// None when the component is not installed or its version cannot be read.
    static std::optional<CString> GetComLibraryVersionText();
    static std::optional<CString> GetJniLibraryVersionText();

    CUfxControlDraw m_logo;
};
