#pragma once

#include "ui/UfxParse.h"

/// The scanner of the driver's port values. Like the driver, it makes the best of any text.
class CZkDriverProfileParse : public CUfxParse
{
public:
    using CUfxParse::CUfxParse;

    /// A hexadecimal number that wraps at 32 bits; 0 where there is none.
    std::uint32_t ReadNumber();

    /// The next character, with a to z in upper case.
    char PeekUpper() const;

    /// Passes over the rest of an option that is not known.
    void SkipOption();

    /// Passes over a comma, if there is one, and the blanks around it.
    void SkipSeparator();
};
