#include "install/ports/PortEditor.h"

#include "framework/Resources.h"
#include "resources/PortsIds.h"

#include <algorithm>

namespace
{

constexpr CUfxDlgPages::PageSpec kClassPages[] = {
    {ToUnderlying(PortClass::NoSettings), IDC_PORT_FRAME, IDD_PORT_NO_SETTINGS},
    {ToUnderlying(PortClass::Bus), IDC_PORT_FRAME, IDD_PORT_BUS},
    {ToUnderlying(PortClass::Socket), IDC_PORT_FRAME, IDD_PORT_SOCKET},
};

constexpr std::pair<PortControl, UINT> kDecorations[] = {
    {PortControl::LocationLabel, IDC_PORT_LOCATION_LABEL},
    {PortControl::LocationLine, IDC_PORT_LOCATION_LINE},
};

constexpr std::pair<PortControl, UINT> kCheckBoxes[] = {
    {PortControl::Enabled, IDC_PORT_ENABLED},
    {PortControl::FirstMode, IDC_PORT_FIRST_MODE},
    {PortControl::SecondMode, IDC_PORT_SECOND_MODE},
    {PortControl::Shared, IDC_PORT_SHARED},
    {PortControl::RtsHigh, IDC_PORT_RTS},
    {PortControl::DtrHigh, IDC_PORT_DTR},
    {PortControl::SystemDefault, IDC_PORT_SYSTEM_DEFAULT},
};

constexpr std::pair<PortControl, UINT> kBusLists[] = {
    {PortControl::BusType, IDC_PORT_BUS_TYPE},
    {PortControl::BusIndex, IDC_PORT_BUS_INDEX},
};

// An item's index is the driver's number for the bus.
constexpr const char* kBusTypes[] = {
    "Internal", "ISA", "EISA", "Micro Channel",     "Turbo Channel",      "PCI",     "VME", "NuBus", "PCMCIA",
    "C Bus",    "MPI", "MPSA", "Procesor Internal", "Internal Power Bus", "PNP ISA", "PNP"};
constexpr unsigned kBusIndexCount = 20;
constexpr int kLongestAddress = 10;

/// The template's text of a check box holds one caption for each of these, separated by carriage returns.
enum class CaptionPart
{
    Parallel,
    Serial,
    Mixed,
};

CString CaptionOf(WindowRef page, UINT controlId, CaptionPart part)
{
    const CString text = page.GetDlgItemText(controlId);
    const auto parts = Split(text, '\r');
    const auto index = static_cast<std::size_t>(part);
    return index < parts.size() ? CString(parts[index]) : CString();
}

BusPortCaptions CaptionsOf(WindowRef page, CaptionPart part)
{
    return {CaptionOf(page, IDC_PORT_FIRST_MODE, part), CaptionOf(page, IDC_PORT_SECOND_MODE, part),
            CaptionOf(page, IDC_PORT_SHARED, part)};
}

} // namespace

PortEditor::PortEditor(const WindowRef& page)
    : m_page(page), m_classPages(page), m_decorations(std::begin(kDecorations), std::end(kDecorations)),
      m_checkBoxes(std::begin(kCheckBoxes), std::end(kCheckBoxes)), m_address(IDC_PORT_ADDRESS),
      m_busLists(std::begin(kBusLists), std::end(kBusLists)), m_picture(IDC_PORT_PICTURE)
{
}

template <typename Visit>
void PortEditor::ForEachControl(Visit visit)
{
    for (auto& [index, control] : m_decorations)
        visit(index, control);
    for (auto& [index, control] : m_checkBoxes)
        visit(index, control);
    visit(PortControl::Address, m_address);
    for (auto& [index, control] : m_busLists)
        visit(index, control);
    visit(PortControl::Picture, m_picture);
}

void PortEditor::CreateControls()
{
    m_classPages.AddPages(kClassPages);
    ReadCaptions();
    FillBusLists();
    m_page.GetDlgItem(IDC_PORT_ADDRESS).SendMessage(CB_LIMITTEXT, kLongestAddress);

    m_pictureControl.SubclassDlgItem(IDC_PORT_PICTURE, m_page);
    m_bitmaps[PortPicture::PcCard] = AfxLoadBitmap(IDB_PC_CARD_PORT);
    m_bitmaps[PortPicture::Usb] = AfxLoadBitmap(IDB_USB_PORT);
}

void PortEditor::Show(Selection selection, Refresh kind, bool writable)
{
    ForEachControl([&](PortControl, CMulSelDlgControl& control) { control.BeginRefresh(kind); });
    Merged<PortClass> portClass;
    for (const SelectedPort& selected : selection)
    {
        Merge(*selected.port);
        portClass.Add(selected.port->GetPortClass());
    }

    m_page.SetDlgItemText(IDC_PORT_DESCRIPTION, Describe(selection));
    // First, because a class's controls come back as they were when it was last shown.
    m_classPages.ShowPage(ToUnderlying(portClass.Or(PortClass::NoSettings)));
    ForEachControl([&](PortControl, CMulSelDlgControl& control) {
        if (!writable && !selection.empty())
            control.MergeState(ControlState::Disabled);
        control.UpdateState(m_page);
    });
}

bool PortEditor::OnCommand(const Command& command, Selection selection)
{
    const auto takes = [&](CMulSelDlgControl& control) {
        return command.id == control.GetControlId() && control.OnControlEvent(m_page, command.code);
    };

    for (auto& [index, checkBox] : m_checkBoxes)
    {
        if (!takes(checkBox))
            continue;
        for (const auto& [port, saved] : selection)
            port->SetCheck(index, checkBox.GetBool().value_or(saved->GetCheck(index)));
        return true;
    }

    for (auto& [index, list] : m_busLists)
    {
        if (!takes(list))
            continue;
        for (const SelectedPort& selected : selection)
            selected.port->SetComboValue(index, list.GetInt());
        return true;
    }
    return takes(m_address) && TakeAddress(selection);
}

void PortEditor::ReadCaptions()
{
    m_severalPortsText = m_page.GetDlgItemText(IDC_PORT_DESCRIPTION);
    m_parallelCaptions = CaptionsOf(m_page, CaptionPart::Parallel);
    m_serialCaptions = CaptionsOf(m_page, CaptionPart::Serial);
    m_checkBoxes.at(PortControl::Shared).SetDefaultCaption(CaptionOf(m_page, IDC_PORT_SHARED, CaptionPart::Mixed));
}

void PortEditor::FillBusLists() const
{
    for (const char* type : kBusTypes)
        m_page.GetDlgItem(IDC_PORT_BUS_TYPE).SendMessage(CB_ADDSTRING, 0, type);
    for (unsigned index = 0; index < kBusIndexCount; ++index)
        m_page.GetDlgItem(IDC_PORT_BUS_INDEX).SendMessage(CB_ADDSTRING, 0, std::to_string(index).c_str());
}

void PortEditor::Merge(const CZkSetupPort& port)
{
    ForEachControl(
        [&](PortControl index, CMulSelDlgControl& control) { control.MergeState(port.GetControlState(index)); });
    for (auto& [index, checkBox] : m_checkBoxes)
    {
        checkBox.MergeCaption(port.GetControlCaption(index));
        checkBox.MergeBool(port.GetCheck(index));
    }
    m_address.MergeText(port.GetControlText(PortControl::Address));
    m_address.MergeList(port.GetAddressList());
    for (auto& [index, list] : m_busLists)
        list.MergeInt(port.GetComboValue(index));
    m_picture.MergeInt(m_bitmaps[port.GetBitmapIndex()].Get());
}

CString PortEditor::Describe(Selection selection) const
{
    if (selection.size() <= 1)
        return selection.empty() ? CString() : selection.front().port->GetDescription();

    Merged<CString> description;
    for (const SelectedPort& selected : selection)
        description.Add(selected.port->GetClassDescription());
    return description.Or(m_severalPortsText);
}

// All ports judge a text alike, so the first one that refuses it has told the user for all.
bool PortEditor::TakeAddress(Selection selection) const
{
    return std::ranges::all_of(selection, [&](const SelectedPort& selected) {
        CUfxDlgParse scanner(m_page, IDC_PORT_ADDRESS);
        return selected.port->ParseControlText(PortControl::Address, scanner);
    });
}
