#include "applet/Pages.h"

#include "diagnosis/DlgDiagnosis.h"
#include "install/DlgInstall.h"
#include "install/ports/DlgSetup.h"
#include "network/DlgClient.h"
#include "network/DlgServer.h"
#include "network/DlgServerAccess.h"
#include "network/DlgServerZkLan.h"
#include "panel/DlgAbout.h"
#include "panel/DlgList.h"
#include "panel/DlgTest.h"

std::span<const PageType> PageTypes()
{
    static constexpr PageType kPageTypes[] = {
        PageType::Of<CDlgList>(PageBits::Contents),
        PageType::Of<CDlgTest>(PageBits::Test),
        PageType::Of<CDlgServerZkLan>(PageBits::ZkLanServer),
        PageType::Of<CDlgServerAccess>(PageBits::ServerAccess),
        PageType::Of<CDlgServer>(PageBits::ZkNetServer),
        PageType::Of<CDlgClient>(PageBits::Network),
        PageType::Of<CDlgSetup>(PageBits::Setup),
        PageType::Of<CDlgInstall>(PageBits::Install),
        PageType::Of<CDlgDiagnosis>(PageBits::Diagnosis),
        PageType::Of<CDlgAbout>(PageBits::About),
    };
    return kPageTypes;
}
