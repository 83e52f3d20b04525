#pragma once

#include "base/StringBase.h"
#include "install/ports/PortControl.h"
#include "ui/UfxDlgParse.h"

#include <memory>
#include <vector>

/// A port that the kernel driver may use, as the Setup page edits it. The page never asks for a port's class, only what
/// the port wants of each control.
class CZkSetupPort
{
public:
    CZkSetupPort& operator=(const CZkSetupPort&) = delete;
    virtual ~CZkSetupPort() = default;

    const CString& GetName() const { return m_name; }
    const CString& GetDescription() const { return m_description; }

    /// The description of several ports like this one.
    const CString& GetClassDescription() const { return m_classDescription; }

    /// Compares the settings with those of a port of the same class.
    virtual bool IsEqual(const CZkSetupPort& other) const;

    /// Resets the settings that this very class adds, but not those of its bases.
    virtual void SetDefaults() { m_disabled = false; }

    virtual std::unique_ptr<CZkSetupPort> Clone() const = 0;

    /// Takes over what the system reports for a port that is left to the system.
    virtual void ResolveSystemDefault() {}

    void SetDisabled(bool disabled) { m_disabled = disabled; }
    bool IsDisabled() const { return m_disabled; }

    virtual ControlState GetControlState(PortControl control) const;

    /// Empty: the control keeps its own.
    virtual CString GetControlCaption(PortControl) const { return {}; }

    virtual bool GetCheck(PortControl control) const { return control == PortControl::Enabled && !m_disabled; }
    virtual void SetCheck(PortControl control, bool value);

    virtual CString GetControlText(PortControl) const { return {}; }

    /// Takes a value from a control's text. A text that is not accepted is reported to the user and changes nothing.
    virtual bool ParseControlText(PortControl, CUfxDlgParse&) { return false; }

    /// The index of a list's item; kNoItem for none.
    virtual int GetComboValue(PortControl control) const;
    virtual void SetComboValue(PortControl, int) {}

    /// The usual addresses of such a port.
    virtual std::vector<CString> GetAddressList() const { return {}; }

    virtual PortPicture GetBitmapIndex() const { return PortPicture::PcCard; }
    virtual PortClass GetPortClass() const { return PortClass::NoSettings; }

protected:
    /// `number` counts from 0 within the class. The description's "%1" is the name.
    CZkSetupPort(CString name, unsigned number, UINT descriptionId, CString classDescription);
    CZkSetupPort(const CZkSetupPort&) = default;

private:
    CString m_name;
    CString m_description;
    CString m_classDescription;
    unsigned m_number;
    bool m_disabled = false;
};

/// A port that can only be switched on and off, and shows a picture in place of settings.
class CZkSetupSocketPort : public CZkSetupPort
{
public:
    ControlState GetControlState(PortControl control) const override;
    PortClass GetPortClass() const override { return PortClass::Socket; }

protected:
    using CZkSetupPort::CZkSetupPort;
};

class CZkSetupPccPort : public CZkSetupSocketPort
{
public:
    explicit CZkSetupPccPort(unsigned number);

    std::unique_ptr<CZkSetupPort> Clone() const override { return std::make_unique<CZkSetupPccPort>(*this); }
};

class CZkSetupUsbPort : public CZkSetupSocketPort
{
public:
    CZkSetupUsbPort();

    std::unique_ptr<CZkSetupPort> Clone() const override { return std::make_unique<CZkSetupUsbPort>(*this); }
    PortPicture GetBitmapIndex() const override { return PortPicture::Usb; }
};
