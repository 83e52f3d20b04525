#include "network/AccessOrder.h"

#include <algorithm>
#include <array>

namespace
{

constexpr std::array kPaths{AccessPath::Kernel, AccessPath::ZkLan, AccessPath::ZkNet};
constexpr std::array<const char*, kPaths.size()> kNames{"Kernel", "ZkLAN", "ZkNet"};
constexpr char kSeparator = ',';

void AddUnlessListed(AccessOrder& order, AccessStep step)
{
    if (std::ranges::find(order, step.path, &AccessStep::path) == order.end())
        order.push_back(step);
}

} // namespace

const char* AccessPathName(AccessPath path)
{
    return kNames.at(static_cast<std::size_t>(path));
}

AccessOrder ParseAccessOrder(std::string_view text)
{
    AccessOrder order;
    for (std::string_view name : Split(text, kSeparator))
    {
        // Blanks behind a name are part of it.
        name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
        for (const AccessPath path : kPaths)
        {
            if (EqualsNoCase(name, AccessPathName(path)))
                AddUnlessListed(order, {path, true});
        }
    }
    for (const AccessPath path : kPaths)
        AddUnlessListed(order, {path, false});
    return order;
}

CString FormatAccessOrder(const AccessOrder& order)
{
    CString text;
    for (const auto [path, isUsed] : order)
    {
        if (isUsed)
            text.append(text.empty() ? 0 : 1, kSeparator).append(AccessPathName(path));
    }
    return text;
}
