#pragma once

#include "install/ports/MulSelDlgControl.h"
#include "install/ports/ZkSetupBusPort.h"
#include "ui/UfxControlDraw.h"
#include "ui/UfxDlgPages.h"

#include <map>
#include <span>

/// The part of the Setup page that shows the selected ports together and changes them all at once.
class PortEditor
{
public:
    struct SelectedPort
    {
        CZkSetupPort* port;
        const CZkSetupPort* saved; ///< What a check box's third state gives back.
    };
    using Selection = std::span<const SelectedPort>;

    /// `page` must outlive the object.
    explicit PortEditor(const WindowRef& page);

    /// Adds the controls of each class of ports to the page, whose window must exist by now.
    void CreateControls();

    const BusPortCaptions& GetParallelCaptions() const { return m_parallelCaptions; }
    const BusPortCaptions& GetSerialCaptions() const { return m_serialCaptions; }

    void Show(Selection selection, Refresh kind, bool writable);

    /// Writes what a control's notification says to the selected ports; true if it has done so.
    bool OnCommand(const Command& command, Selection selection);

private:
    template <typename Visit>
    void ForEachControl(Visit visit);

    void ReadCaptions();
    void FillBusLists() const;
    void Merge(const CZkSetupPort& port);
    CString Describe(Selection selection) const;
    bool TakeAddress(Selection selection) const;

    const WindowRef& m_page;
    CUfxDlgPages m_classPages;
    std::map<PortPicture, UniqueBitmap> m_bitmaps;
    CUfxControlDraw m_pictureControl{DrawStyle::Centered | DrawStyle::Transparent};

    std::map<PortControl, CMulSelDlgControl> m_decorations;
    std::map<PortControl, CMulSelDlgCheckBox> m_checkBoxes;
    CMulSelDlgEdit m_address;
    std::map<PortControl, CMulSelDlgComboList> m_busLists;
    CMulSelDlgBitmap m_picture;

    BusPortCaptions m_parallelCaptions;
    BusPortCaptions m_serialCaptions;
    CString m_severalPortsText;
};
