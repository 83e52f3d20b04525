#pragma once

#include "base/Parsing.h"
#include "base/StringBase.h"
#include "framework/WindowRef.h"

namespace dxs
{

/// A scanner over the text that a dialog's control holds at the time of construction.
class DialogParsing : public Parsing
{
public:
    DialogParsing(WindowRef dialog, UINT controlId);

    WindowRef GetDialog() const { return m_dialog; }
    UINT GetControlId() const { return m_controlId; }

private:
    WindowRef m_dialog;
    UINT m_controlId;
    StringBase m_text;
};

} // namespace dxs
