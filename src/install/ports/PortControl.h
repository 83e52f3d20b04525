#pragma once

/// The controls of the Setup page through which ports are edited.
enum class PortControl
{
    LocationLabel,
    LocationLine,
    Enabled,
    FirstMode,
    SecondMode,
    Shared,
    RtsHigh,
    DtrHigh,
    SystemDefault,
    Address,
    BusType,
    BusIndex,
    Picture,
};

/// In rising order: of several ports, the one that allows least decides.
enum class ControlState
{
    Hidden,
    Disabled,
    Enabled,
};

/// Which set of controls the page shows for a port.
enum class PortClass
{
    NoSettings = 1,
    Bus = 2,
    Socket = 3,
};

enum class PortPicture
{
    PcCard,
    Usb,
};
