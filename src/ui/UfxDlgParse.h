#pragma once

#include "framework/WindowRef.h"
#include "ui/UfxException.h"
#include "ui/UfxParse.h"

/// Scans the text of an edit field or combo box, and shows the user where an error lies.
class CUfxDlgParse : public CUfxParse
{
public:
    static constexpr UINT kNoControl = 0xFFFFFFFF;

    /// Starts on the control's present text.
    CUfxDlgParse(WindowRef dialog, UINT controlId);

    /// Starts anew on the control's present text.
    void LoadText();

    /// For use inside the handler that caught `exception`: focuses the control, selects the offending token and passes
    /// the error to UfxAppReportError.
    void ReportError(const CUfxException& exception);

    /// Makes the label before the control, without its colon and mnemonic mark, the exception's context.
    void GetFieldLabel(CUfxException& exception) const;

private:
    WindowRef m_control;
};
