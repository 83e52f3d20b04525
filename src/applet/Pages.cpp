#include "applet/Pages.h"

#include "panel/DlgAbout.h"
#include "panel/DlgList.h"
#include "panel/DlgTest.h"

std::span<const PageType> PageTypes()
{
    static constexpr PageType kPageTypes[] = {
        PageType::Of<CDlgList>(PageBits::Contents),
        PageType::Of<CDlgTest>(PageBits::Test),
        PageType::Of<CDlgAbout>(PageBits::About),
    };
    return kPageTypes;
}
