#include "network/ThisListBoxMovable.h"

#include "keyaccess/Setting.h"
#include "network/AccessOrder.h"
#include "network/PageControls.h"
#include "panel/ThisApp.h"
#include "resources/NetworkIds.h"

namespace
{

constexpr ListCommandIds kButtons{.moveUp = IDC_ORDER_UP, .moveDown = IDC_ORDER_DOWN};

CString DisplayName(AccessPath path)
{
    return path == AccessPath::Kernel ? LoadResourceText(IDS_KERNEL_PATH) : AccessPathName(path);
}

} // namespace

bool CThisListBoxMovable::HandleCommand(const Command& command)
{
    if (command.Is(kButtons.moveUp))
        MoveUp();
    else if (command.Is(kButtons.moveDown))
        MoveDown();
    else
        return false;
    return true;
}

void CThisListBoxMovable::ShowScope(SettingsScope scope)
{
    CaptureOrder();
    m_scope = scope;
    Load();
}

bool CThisListBoxMovable::Load()
{
    if (!m_orders.contains(m_scope))
        m_orders.emplace(m_scope, LoadAccessOrder(m_settings, m_scope));

    EnableWindow(m_settings.Select(zks::setting::kSubSystem, m_scope)->IsWritable());
    ResetContent();
    for (const auto [path, isUsed] : ParseAccessOrder(m_orders[m_scope]))
        SetItemData(AddItem(DisplayName(path), isUsed ? CheckState::Checked : CheckState::Unchecked),
                    ToUnderlying(path));
    SetCurSel(0);
    UpdateMoveButtons(0);
    return true;
}

bool CThisListBoxMovable::Save()
{
    CaptureOrder();
    for (const auto& [scope, text] : m_orders)
        SaveAccessOrder(m_settings, scope, text);
    SetModified(false);
    return true;
}

void CThisListBoxMovable::OnPositionChanged(ListButtons buttons)
{
    EnableListButtons(*this, kButtons, buttons);
}

void CThisListBoxMovable::CaptureOrder()
{
    AccessOrder order;
    for (int index = 0; index < GetCount(); ++index)
        order.push_back({static_cast<AccessPath>(GetItemData(index)), GetItemState(index) == CheckState::Checked});
    m_orders[m_scope] = FormatAccessOrder(order);
}
