#include "panel/SettingsPage.h"

#include "panel/PropSheet.h"
#include "panel/ThisApp.h"
#include "ui/UfxException.h"

CSettingsPage::CSettingsPage(UINT dialogId, CPropSheet& sheet)
    : CPropPage(dialogId, sheet), m_settings(ThisApp().GetSettings())
{
}

bool CSettingsPage::IsWritable(const zks::Setting& setting, dxs::ProfilingMode mode) const
{
    return m_settings.Select(setting, mode)->IsWritable();
}

bool CSettingsPage::OnSetActive()
{
    if (!CPropPage::OnSetActive())
        return false;

    if (!m_isLoaded)
        Load();
    return true;
}

bool CSettingsPage::OnApply()
{
    bool isSaved = false;
    ThisApp().ReportErrorsOf([&] { isSaved = !HoldsSettings() || SaveSettings(); });
    // A refused page keeps the user's edits, and with them whether it was modified.
    if (isSaved)
        SetModified(false);
    return isSaved;
}

void CSettingsPage::Load()
{
    EnableAllControls(true);
    try
    {
        LoadSettings();
        m_isLoaded = true;
    }
    catch (const dxs::Exception& error)
    {
        OnLoadFailed(error);
    }
    catch (const CUfxException& error)
    {
        OnLoadFailed(error);
    }

    // The activation has given the focus to the first control, which may be disabled by now.
    if (!WindowRef(::GetFocus()).IsWindowEnabled())
        GetSheet().GetTabControl().SetFocus();
}

template <typename Error>
void CSettingsPage::OnLoadFailed(const Error& error)
{
    if (!HoldsSettings())
        EnableAllControls(false);
    ThisApp().ReportException(error);
}

void CSettingsPage::EnableAllControls(bool enable) const
{
    for (WindowRef control = GetWindow(GW_CHILD); control; control = control.GetWindow(GW_HWNDNEXT))
        control.EnableWindow(enable);
}
