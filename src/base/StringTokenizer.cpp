/*
 * Walks m_position through the text, each token running up to the next separator.
 */
#include "base/StringTokenizer.h"

#include <algorithm>
#include <utility>

namespace dxs
{

StringTokenizer::StringTokenizer(StringBase text, StringBase separators)
    : m_text(std::move(text)), m_separators(std::move(separators))
{
}

bool StringTokenizer::AtEnd() const
{
    return m_position == m_text.size();
}

StringBase StringTokenizer::NextToken()
{
    const std::size_t start = m_position;
    const std::size_t end = std::min(m_text.find_first_of(m_separators, start), m_text.size());
    // Skips the separator but stops at the size, so "a;" gives "a" and AtEnd() is then true;
    // "a;;b" gives "a", "" and "b".
    m_position = std::min(end + 1, m_text.size());
    return m_text.substr(start, end - start);
}

} // namespace dxs
