#pragma once

#include "framework/Controls.h"
#include "panel/ThisBoxTable.h"

/// The Test page's list: one line for each box of the table that is chosen for the test.
class CBoxTestList : public CListBox
{
public:
    explicit CBoxTestList(ThisBoxTable& table) : m_table(table) {}

    /// Whether the lines show the boxes that the table holds now.
    bool IsCurrent() const { return m_shownGeneration == m_table.GetBoxGeneration(); }

    /// Lists the chosen boxes anew, each with no errors.
    void Fill();

    /// Shows a listed box's new error count.
    void UpdateLine(const CThisBox& box);

    /// Takes the boxes of the selected lines out of the test; false if there are none.
    bool DeselectChosenLines();

protected:
    void OnAttached() override;

private:
    ThisBoxTable& m_table;
    ThisBoxTable::Generation m_shownGeneration = 0;
};
