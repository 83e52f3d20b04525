#include "ui/UfxLruComboBox.h"

#include <algorithm>

void CUfxLruComboBox::Load(const zks::Setting& list)
{
    const SettingsSection section = zks::SectionOf(*dxs::Profiling::Current(), list);
    m_section = section;
    m_key = list.name;
    m_maximum = static_cast<std::size_t>(list.maximum);

    m_history = section->GetStringList(m_key);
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
    (*m_section)->WriteStringList(m_key, m_history);
}
