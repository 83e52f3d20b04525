/*
 * Fills the About page with version lines. What does not depend on the settings is set once in
 * OnInitDialog, while the COM library's line waits for LoadSettings, as its path starts with the
 * install folder read from them. A version that cannot be read becomes an empty optional, which
 * the page turns into a dash or empty text.
 */
#include "panel/DlgAbout.h"

#include "base/Exception.h"
#include "base/VersionBanner.h"
#include "panel/ThisApp.h"
#include "resources/BaseIds.h"
#include "resources/PanelIds.h"
#include "resources/Version.h"
#include "ui/UfxException.h"
#include "ui/UfxFileVersion.h"
#include "ui/UfxPath.h"

namespace
{

CString DriverLine(ThisApiInfo& apiInfo)
{
    // The order matters: without the library there is no driver to ask for, and only with a driver
    // present is its version read.
    if (!apiInfo.QueryApiVersion())
        return LoadResourceText(IDS_ABOUT_NO_LIBRARY);
    if (!apiInfo.IsApiPresent())
        return LoadResourceText(IDS_ABOUT_NO_DRIVER);

    const zks::api::VersionRecord driver = apiInfo.GetDriverVersionInfo();
    return dxs::StringBase::FromId(apiInfo.LoadDriverVersion() != 0 ? IDS_ABOUT_VIA_DRIVER : IDS_ABOUT_VIA_LIBRARY,
                                   dxs::VersionBanner::FormatVersion(driver.major, driver.minor, driver.level));
}

std::optional<CString> VersionLineOf(UINT labelId, const CString& file)
{
    // Failure to read the file's version yields no line, so that the rest of the page still fills.
    try
    {
        return LoadResourceText(labelId) + " " + CUfxFileVersion(file).Format();
    }
    catch (const CUfxException&)
    {
        return std::nullopt;
    }
}

} // namespace

CDlgAbout::CDlgAbout(CPropSheet& sheet) : CSettingsPage(IDD_ABOUT, sheet) {}

bool CDlgAbout::OnInitDialog()
{
    CSettingsPage::OnInitDialog();

    const dxs::VersionBanner banner(APPLET_MAJOR, APPLET_MINOR, APPLET_BUILD, APPLET_LEVEL, APPLET_YEAR, APPLET_MONTH,
                                    APPLET_DAY, APPLET_FIRST_YEAR);
    SetDlgItemText(IDC_ABOUT_VERSION, banner.GetText());
    SetDlgItemText(IDC_ABOUT_YEARS, dxs::StringBase::FromId(IDS_COPYRIGHT_YEARS, std::to_string(APPLET_FIRST_YEAR),
                                                            std::to_string(APPLET_YEAR)));

    m_logo.SubclassDlgItem(IDC_ABOUT_LOGO, *this);
    m_logo.SetBitmap(IDB_LOGO);
    m_logo.SizeToBitmap();

    SetDlgItemText(IDC_ABOUT_DRIVER, DriverLine(ThisApp().GetApiInfo()));
    // Without a readable version the line stays blank; its COM counterpart shows a dash instead.
    SetDlgItemText(IDC_ABOUT_JNI_VERSION, GetJniLibraryVersionText().value_or(""));

    // Replaced here, so that it also happens in the dialog of a language module.
    dxs::StringBase platforms = GetDlgItemText(IDC_ABOUT_PLATFORMS);
    platforms.ReplaceAll("95/98/Me/NT/2000/XP", "x64 Edition");
    SetDlgItemText(IDC_ABOUT_PLATFORMS, platforms);
    return true;
}

void CDlgAbout::LoadSettings()
{
    SetDlgItemText(IDC_ABOUT_COM_VERSION, GetComLibraryVersionText(GetSettings()).value_or("-"));
}

std::optional<CString> CDlgAbout::GetComLibraryVersionText(ThisSettings& settings)
{
    // This catches a failure to read the install folder; VersionLineOf deals itself with a file
    // whose version cannot be read.
    try
    {
        return VersionLineOf(IDS_ABOUT_COM_VERSION, settings.ReadInstallFolder() + "\\BIN\\DARADIV64.DLL");
    }
    catch (const dxs::Exception&)
    {
        return std::nullopt;
    }
}

std::optional<CString> CDlgAbout::GetJniLibraryVersionText()
{
    return VersionLineOf(IDS_ABOUT_JNI_VERSION, UfxAppendPath(UfxGetSystemDir(), "daxoKJni64.dll"));
}
