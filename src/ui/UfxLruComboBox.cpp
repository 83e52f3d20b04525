#include "ui/UfxLruComboBox.h"

#include "keyaccess/SelectSettings.h"
#include "resources/ErrorIds.h"
#include "ui/UfxException.h"

#include <algorithm>

namespace
{

dxs::Profiling& RecentSettings()
{
    dxs::Profiling* settings = dxs::Profiling::Current();
    if (!settings)
        UfxThrowException(IDS_ERR_INTERNAL);
    SelectSettings(*settings, SettingsCategory::DriverManagementRecent);
    return *settings;
}

} // namespace

void CUfxLruComboBox::Load(const dxs::StringBase& section, const dxs::StringBase& key, std::size_t maximum)
{
    m_section = section;
    m_key = key;
    m_maximum = maximum;

    dxs::Profiling& settings = RecentSettings();
    const dxs::ScopedSection inSection(settings, m_section);
    m_history = settings.GetStringList(m_key);
    m_history.resize(std::min(m_history.size(), m_maximum));

    ResetContent();
    for (const dxs::StringBase& text : m_history)
        AddString(text);
}

void CUfxLruComboBox::AddToList()
{
    const CString text = GetWindowText();
    if (text.empty() || (!m_history.empty() && EqualsNoCase(m_history.front(), text)))
        return;

    const auto remove = [this](dxs::StringList::iterator entry) {
        DeleteString(static_cast<int>(entry - m_history.begin()));
        m_history.erase(entry);
    };
    const auto same = std::ranges::find_if(m_history, [&](const CString& entry) { return EqualsNoCase(entry, text); });
    if (same != m_history.end())
        remove(same);

    m_history.emplace(m_history.begin(), text);
    InsertString(0, text);
    if (m_history.size() > m_maximum)
        remove(m_history.end() - 1);

    // Windows empties the edit field when the selected entry is deleted.
    if (GetWindowText() != text)
        SetWindowText(text);
}

void CUfxLruComboBox::Save() const
{
    dxs::Profiling& settings = RecentSettings();
    const dxs::ScopedSection inSection(settings, m_section);
    settings.WriteStringList(m_key, m_history);
}
