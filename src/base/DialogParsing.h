#pragma once

#include "base/Parsing.h"
#include "base/StringBase.h"

class CWnd;

namespace dxs
{

/// A scanner over the text that a dialog's control holds at the time of construction.
class DialogParsing : public Parsing
{
public:
    DialogParsing(const CWnd& dialog, int controlId);

    const CWnd& GetDialog() const { return m_dialog; }
    int GetControlId() const { return m_controlId; }

private:
    const CWnd& m_dialog;
    int m_controlId;
    StringBase m_text;
};

} // namespace dxs
