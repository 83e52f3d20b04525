#pragma once

// Makes failures show dxs::StringBase and its kin as texts instead of lists of characters. The build puts this header
// in front of every test file, because all files of a program must agree on how a type is printed.

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace dxs
{

template <std::derived_from<std::string> Text>
void PrintTo(const Text& text, std::ostream* out)
{
    *out << testing::PrintToString<std::string>(text);
}

} // namespace dxs

/// A C text that is compared with one of them would otherwise be shown as its address.
template <std::derived_from<std::string> Text>
class testing::internal::FormatForComparison<const char*, Text> : public FormatForComparison<const char*, std::string>
{
};
