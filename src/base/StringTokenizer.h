#pragma once

#include "base/StringBase.h"

#include <cstddef>

namespace dxs
{

/// Cuts its own copy of a text into tokens, each ended by any one of the separator characters.
/// Two separators in a row give an empty token; a separator at the very end gives none.
class StringTokenizer
{
public:
    StringTokenizer(StringBase text, StringBase separators);

    [[nodiscard]] bool AtEnd() const;

    /// The empty text once the end is reached.
    StringBase NextToken();

private:
    StringBase m_text;
    StringBase m_separators;
    std::size_t m_position = 0;
};

} // namespace dxs
