#pragma once

#include "install/ports/PortSystem.h"
#include "install/ports/ZkSetupPort.h"

class CZkDriverProfileParse;

/// The captions that a class of ports gives to the check boxes that it shares with the other class.
struct BusPortCaptions
{
    CString firstMode;
    CString secondMode;
    CString shared;
};

/// A port that the driver reaches through an I/O address on a bus. It can be restricted to one of two modes.
///
/// The driver reads its settings as a specification: "*" for the system's location, or "type[index]:address" in
/// hexadecimal, followed by options such as "/D/S".
class CZkSetupBusPort : public CZkSetupPort
{
public:
    bool IsEqual(const CZkSetupPort& other) const override;
    void SetDefaults() override;
    void ResolveSystemDefault() override;

    ControlState GetControlState(PortControl control) const override;
    CString GetControlCaption(PortControl control) const override;
    bool GetCheck(PortControl control) const override;
    void SetCheck(PortControl control, bool value) override;
    CString GetControlText(PortControl control) const override;
    bool ParseControlText(PortControl control, CUfxDlgParse& scanner) override;
    int GetComboValue(PortControl control) const override;
    void SetComboValue(PortControl control, int value) override;
    PortClass GetPortClass() const override { return PortClass::Bus; }

    /// Reads one specification and never raises: a number that does not scan is 0, an unknown option is passed over.
    void ParseSpec(CZkDriverProfileParse& scanner);
    virtual CString FormatSpec() const;

protected:
    enum class Mode
    {
        Any,
        FirstOnly,
        SecondOnly,
    };

    /// `system` must outlive the port and its clones.
    CZkSetupBusPort(const char* prefix, unsigned number, UINT descriptionId, UINT classDescriptionId,
                    BusPortCaptions captions, PortSystem& system);

    /// Applies an option, given by its letter in upper case; false if it is none of this class.
    virtual bool ParseOption(char letter);

    /// Applies a mode's option. The options for both modes cancel each other out.
    void Restrict(Mode mode);
    void AllowBothModes() { m_mode = Mode::Any; }

    /// The option that stands for the port's mode; empty if it allows both.
    CString ModeOption(char firstLetter, char secondLetter) const;

private:
    void ParseLocation(CZkDriverProfileParse& scanner);
    void SetMode(Mode mode, bool only);

    PortSystem& m_system;
    BusPortCaptions m_captions;
    BusLocation m_location;
    bool m_systemDefault = true;
    bool m_shared = false;
    Mode m_mode = Mode::Any;
};

/// A parallel port; its modes are BD and UD.
class CZkSetupLptPort : public CZkSetupBusPort
{
public:
    CZkSetupLptPort(unsigned number, BusPortCaptions captions, PortSystem& system);

    void SetDefaults() override { AllowBothModes(); }
    std::unique_ptr<CZkSetupPort> Clone() const override { return std::make_unique<CZkSetupLptPort>(*this); }
    ControlState GetControlState(PortControl control) const override;
    std::vector<CString> GetAddressList() const override;
    CString FormatSpec() const override;

protected:
    bool ParseOption(char letter) override;
};

/// A serial port; its modes are /SP and /ST.
class CZkSetupComPort : public CZkSetupBusPort
{
public:
    CZkSetupComPort(unsigned number, BusPortCaptions captions, PortSystem& system);

    bool IsEqual(const CZkSetupPort& other) const override;
    void SetDefaults() override;
    std::unique_ptr<CZkSetupPort> Clone() const override { return std::make_unique<CZkSetupComPort>(*this); }
    bool GetCheck(PortControl control) const override;
    void SetCheck(PortControl control, bool value) override;
    std::vector<CString> GetAddressList() const override;
    CString FormatSpec() const override;

protected:
    bool ParseOption(char letter) override;

private:
    bool m_rtsHigh = false;
    bool m_dtrHigh = false;
};
