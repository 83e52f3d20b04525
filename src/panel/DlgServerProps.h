#pragma once

#include "panel/ThisSubSystem.h"
#include "ui/UfxDialog.h"

/// Shows the name, the address and the versions of a key server.
class CDlgServerProps : public CUfxDialog
{
public:
    explicit CDlgServerProps(CThisSubSystem& server, HWND parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    CThisSubSystem& m_server;
};
