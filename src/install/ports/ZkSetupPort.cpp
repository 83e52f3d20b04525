#include "install/ports/ZkSetupPort.h"

#include "framework/Controls.h"
#include "resources/PortsIds.h"

CZkSetupPort::CZkSetupPort(CString name, unsigned number, UINT descriptionId, CString classDescription)
    : m_name(std::move(name)), m_description(dxs::StringBase::FromId(descriptionId, m_name)),
      m_classDescription(std::move(classDescription)), m_number(number)
{
}

bool CZkSetupPort::IsEqual(const CZkSetupPort& other) const
{
    return m_number == other.m_number && m_disabled == other.m_disabled;
}

ControlState CZkSetupPort::GetControlState(PortControl control) const
{
    return control == PortControl::Enabled ? ControlState::Enabled : ControlState::Hidden;
}

void CZkSetupPort::SetCheck(PortControl control, bool value)
{
    if (control == PortControl::Enabled)
        m_disabled = !value;
}

int CZkSetupPort::GetComboValue(PortControl) const
{
    return kNoItem;
}

ControlState CZkSetupSocketPort::GetControlState(PortControl control) const
{
    return control == PortControl::Picture ? ControlState::Enabled : CZkSetupPort::GetControlState(control);
}

CZkSetupPccPort::CZkSetupPccPort(unsigned number)
    : CZkSetupSocketPort(Printf("PcCard%u", number + 1), number, IDS_PC_CARD_PORT,
                         dxs::StringBase::FromId(IDS_PC_CARD_PORTS))
{
}

CZkSetupUsbPort::CZkSetupUsbPort() : CZkSetupSocketPort("USB", 0, IDS_USB_PORT, {}) {}
