#pragma once

#include "panel/PageBits.h"
#include "panel/PropPage.h"

#include <memory>

/// One row of the table of pages: how the sheet makes a page whose class it does not know.
struct PageType
{
    PageBits bit;
    std::unique_ptr<CPropPage> (*create)(CPropSheet& sheet);

    template <typename Page>
    static constexpr PageType Of(PageBits bit)
    {
        return {bit, [](CPropSheet& sheet) -> std::unique_ptr<CPropPage> { return std::make_unique<Page>(sheet); }};
    }
};
