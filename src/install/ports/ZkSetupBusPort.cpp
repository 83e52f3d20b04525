#include "install/ports/ZkSetupBusPort.h"

#include "framework/Controls.h"
#include "install/ports/ZkDriverProfileParse.h"
#include "resources/PortsIds.h"

namespace
{

// The driver's letters, which have nothing to do with the captions.
constexpr char kDisabledOption = 'D';
constexpr char kSharedOption = 'S';
constexpr char kBdModeOption = 'B';
constexpr char kUdModeOption = 'U';
constexpr char kSpOption = 'B';
constexpr char kStOption = 'C';
constexpr char kRtsOption = 'R';
constexpr char kDtrOption = 'T';

CString Option(char letter, bool present)
{
    return present ? CString{'/', letter} : CString();
}

ControlState EnabledIf(bool enabled)
{
    return enabled ? ControlState::Enabled : ControlState::Disabled;
}

int ItemOfBus(std::uint8_t bus)
{
    return bus == BusLocation::kNoBus ? kNoItem : bus;
}

} // namespace

CZkSetupBusPort::CZkSetupBusPort(const char* prefix, unsigned number, UINT descriptionId, UINT classDescriptionId,
                                 BusPortCaptions captions, PortSystem& system)
    : CZkSetupPort(Printf("%s%u", prefix, number + 1), number, descriptionId,
                   dxs::StringBase::FromId(classDescriptionId)),
      m_system(system), m_captions(std::move(captions))
{
}

bool CZkSetupBusPort::IsEqual(const CZkSetupPort& other) const
{
    const auto& port = dynamic_cast<const CZkSetupBusPort&>(other);
    return CZkSetupPort::IsEqual(other) && m_systemDefault == port.m_systemDefault && m_shared == port.m_shared &&
           m_location == port.m_location && m_mode == port.m_mode;
}

void CZkSetupBusPort::SetDefaults()
{
    m_location = {};
    m_systemDefault = true;
    m_shared = false;
}

void CZkSetupBusPort::ResolveSystemDefault()
{
    if (m_systemDefault)
        m_location = m_system.Locate(GetName());
}

ControlState CZkSetupBusPort::GetControlState(PortControl control) const
{
    const ControlState ofLocation = EnabledIf(!IsDisabled() && !m_systemDefault);
    switch (control)
    {
    case PortControl::Enabled:
        return ControlState::Enabled;
    case PortControl::Address:
        return ofLocation;
    case PortControl::BusType:
    case PortControl::BusIndex:
        return m_system.HasBuses() ? ofLocation : ControlState::Hidden;
    case PortControl::Picture:
        return ControlState::Hidden;
    default:
        return EnabledIf(!IsDisabled());
    }
}

CString CZkSetupBusPort::GetControlCaption(PortControl control) const
{
    switch (control)
    {
    case PortControl::FirstMode:
        return m_captions.firstMode;
    case PortControl::SecondMode:
        return m_captions.secondMode;
    case PortControl::Shared:
        return m_captions.shared;
    default:
        return {};
    }
}

bool CZkSetupBusPort::GetCheck(PortControl control) const
{
    switch (control)
    {
    case PortControl::FirstMode:
        return m_mode == Mode::FirstOnly;
    case PortControl::SecondMode:
        return m_mode == Mode::SecondOnly;
    case PortControl::Shared:
        return m_shared;
    case PortControl::SystemDefault:
        return m_systemDefault;
    default:
        return CZkSetupPort::GetCheck(control);
    }
}

void CZkSetupBusPort::SetCheck(PortControl control, bool value)
{
    switch (control)
    {
    case PortControl::FirstMode:
        SetMode(Mode::FirstOnly, value);
        break;
    case PortControl::SecondMode:
        SetMode(Mode::SecondOnly, value);
        break;
    case PortControl::Shared:
        m_shared = value;
        break;
    case PortControl::SystemDefault:
        m_systemDefault = value;
        m_location = m_system.Complete(m_location);
        break;
    default:
        CZkSetupPort::SetCheck(control, value);
    }
}

CString CZkSetupBusPort::GetControlText(PortControl control) const
{
    const bool hasText = control == PortControl::Address && m_location.address != BusLocation::kNoAddress;
    return hasText ? Printf("%04X", m_location.address) : CString();
}

bool CZkSetupBusPort::ParseControlText(PortControl control, CUfxDlgParse& scanner)
{
    if (control != PortControl::Address)
        return false;

    try
    {
        const std::uint32_t address =
            scanner.ParseNumber(UfxNumber::SkipBlanks | UfxNumber::Hexadecimal, BusLocation::kNoAddress - 1);
        scanner.ExpectEnd();
        m_location.address = address;
        return true;
    }
    catch (const CUfxException& error)
    {
        scanner.ReportError(error);
        return false;
    }
}

int CZkSetupBusPort::GetComboValue(PortControl control) const
{
    if (control == PortControl::BusType)
        return ItemOfBus(m_location.busType);
    return control == PortControl::BusIndex ? ItemOfBus(m_location.busIndex) : kNoItem;
}

void CZkSetupBusPort::SetComboValue(PortControl control, int value)
{
    const std::uint8_t bus = value == kNoItem ? BusLocation::kNoBus : static_cast<std::uint8_t>(value);
    if (control == PortControl::BusType)
        m_location.busType = bus;
    else if (control == PortControl::BusIndex)
        m_location.busIndex = bus;
}

void CZkSetupBusPort::ParseSpec(CZkDriverProfileParse& scanner)
{
    scanner.SkipBlanks();
    if (!scanner.Accept('*'))
        ParseLocation(scanner);

    for (scanner.SkipBlanks(); scanner.Accept('/'); scanner.SkipBlanks())
    {
        if (ParseOption(scanner.PeekUpper()))
            scanner.Advance();
        else
            scanner.SkipOption();
    }
    ResolveSystemDefault();
}

CString CZkSetupBusPort::FormatSpec() const
{
    CString spec = m_systemDefault ? "*" : Printf("%X", m_location.address);
    if (!m_systemDefault && m_system.HasBuses() && m_location.busType != BusLocation::kNoBus)
    {
        // Without an index in brackets, the reader would take the bus type for the address.
        const unsigned index = m_location.busIndex == BusLocation::kNoBus ? 0 : m_location.busIndex;
        spec = Printf("%X[%X]:%s", m_location.busType, index, spec);
    }
    return spec + Option(kDisabledOption, IsDisabled()) + Option(kSharedOption, m_shared);
}

bool CZkSetupBusPort::ParseOption(char letter)
{
    if (letter == kDisabledOption)
        SetDisabled(true);
    else if (letter == kSharedOption)
        m_shared = true;
    else
        return false;
    return true;
}

void CZkSetupBusPort::Restrict(Mode mode)
{
    m_mode = m_mode == Mode::Any || m_mode == mode ? mode : Mode::Any;
}

CString CZkSetupBusPort::ModeOption(char firstLetter, char secondLetter) const
{
    return Option(m_mode == Mode::FirstOnly ? firstLetter : secondLetter, m_mode != Mode::Any);
}

// "address", "address[index]" or "type[index]:address"
void CZkSetupBusPort::ParseLocation(CZkDriverProfileParse& scanner)
{
    BusLocation location = {scanner.ReadNumber(), BusLocation::kIsaBus, 0};
    if (scanner.Accept('['))
    {
        location.busIndex = static_cast<std::uint8_t>(scanner.ReadNumber());
        scanner.Accept(']');
        if (scanner.Accept(':'))
        {
            location.busType = static_cast<std::uint8_t>(location.address);
            location.address = scanner.ReadNumber();
        }
    }

    if (location.address != 0)
    {
        m_systemDefault = false;
        m_location = location;
    }
}

void CZkSetupBusPort::SetMode(Mode mode, bool only)
{
    if (only)
        m_mode = mode;
    else if (m_mode == mode)
        m_mode = Mode::Any;
}

CZkSetupLptPort::CZkSetupLptPort(unsigned number, BusPortCaptions captions, PortSystem& system)
    : CZkSetupBusPort("LPT", number, IDS_PARALLEL_PORT, IDS_PARALLEL_PORTS, std::move(captions), system)
{
}

ControlState CZkSetupLptPort::GetControlState(PortControl control) const
{
    const bool isSerialOnly = control == PortControl::RtsHigh || control == PortControl::DtrHigh;
    return isSerialOnly ? ControlState::Hidden : CZkSetupBusPort::GetControlState(control);
}

std::vector<CString> CZkSetupLptPort::GetAddressList() const
{
    return {"0230", "0234", "0238", "023C", "0240", "0244", "0248", "024C", "0330", "0334",
            "0338", "033C", "0340", "0344", "0348", "034C", "0278", "0378", "03BC"};
}

CString CZkSetupLptPort::FormatSpec() const
{
    return CZkSetupBusPort::FormatSpec() + ModeOption(kBdModeOption, kUdModeOption);
}

bool CZkSetupLptPort::ParseOption(char letter)
{
    if (letter != kBdModeOption && letter != kUdModeOption)
        return CZkSetupBusPort::ParseOption(letter);

    Restrict(letter == kBdModeOption ? Mode::FirstOnly : Mode::SecondOnly);
    return true;
}

CZkSetupComPort::CZkSetupComPort(unsigned number, BusPortCaptions captions, PortSystem& system)
    : CZkSetupBusPort("COM", number, IDS_SERIAL_PORT, IDS_SERIAL_PORTS, std::move(captions), system)
{
}

bool CZkSetupComPort::IsEqual(const CZkSetupPort& other) const
{
    const auto& port = dynamic_cast<const CZkSetupComPort&>(other);
    return CZkSetupBusPort::IsEqual(other) && m_rtsHigh == port.m_rtsHigh && m_dtrHigh == port.m_dtrHigh;
}

void CZkSetupComPort::SetDefaults()
{
    AllowBothModes();
    m_rtsHigh = m_dtrHigh = false;
}

bool CZkSetupComPort::GetCheck(PortControl control) const
{
    if (control == PortControl::RtsHigh)
        return m_rtsHigh;
    return control == PortControl::DtrHigh ? m_dtrHigh : CZkSetupBusPort::GetCheck(control);
}

void CZkSetupComPort::SetCheck(PortControl control, bool value)
{
    if (control == PortControl::RtsHigh)
        m_rtsHigh = value;
    else if (control == PortControl::DtrHigh)
        m_dtrHigh = value;
    else
        CZkSetupBusPort::SetCheck(control, value);
}

std::vector<CString> CZkSetupComPort::GetAddressList() const
{
    return {"03F8", "02F8", "03E8", "02E8", ""};
}

CString CZkSetupComPort::FormatSpec() const
{
    return CZkSetupBusPort::FormatSpec() + ModeOption(kSpOption, kStOption) + Option(kRtsOption, m_rtsHigh) +
           Option(kDtrOption, m_dtrHigh);
}

bool CZkSetupComPort::ParseOption(char letter)
{
    if (letter == kSpOption || letter == kStOption)
        Restrict(letter == kSpOption ? Mode::FirstOnly : Mode::SecondOnly);
    else if (letter == kRtsOption)
        m_rtsHigh = true;
    else if (letter == kDtrOption)
        m_dtrHigh = true;
    else
        return CZkSetupBusPort::ParseOption(letter);
    return true;
}
