#pragma once

#include "panel/PropPage.h"
#include "panel/ThisSettings.h"

/// A page that reads its settings once and writes them all when the sheet is applied: every page that shows settings
/// is one.
///
/// The settings are read at the first activation, after every control has been enabled. An error of the store is
/// reported and never ends the sheet. After a failed load the page is disabled and writes nothing, unless it holds all
/// that it writes, and its next activation tries again. After a failed save the sheet stays open on this page, which
/// stays as modified as it was.
class CSettingsPage : public CPropPage
{
public:
    CSettingsPage(UINT dialogId, CPropSheet& sheet);

protected:
    /// Finds every control enabled, and disables those that are not to be used.
    virtual void LoadSettings() = 0;

    /// False refuses, after the user has been told why.
    [[nodiscard]] virtual bool SaveSettings() = 0;

    /// Whether applying the sheet writes the page. A page that has read all that it writes before its load failed says
    /// so, and stays enabled.
    virtual bool HoldsSettings() const { return m_isLoaded; }

    bool IsLoaded() const { return m_isLoaded; }
    ThisSettings& GetSettings() const { return m_settings; }
    bool IsWritable(const zks::Setting& setting, dxs::ProfilingMode mode = kCategoryMode) const;

    bool OnSetActive() override;
    bool OnApply() override;

private:
    void Load();
    template <typename Error>
    void OnLoadFailed(const Error& error);
    void EnableAllControls(bool enable) const;

    ThisSettings& m_settings;
    bool m_isLoaded = false;
};
