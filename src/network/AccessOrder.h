#pragma once

#include "framework/Text.h"

#include <string_view>
#include <vector>

/// The driver's ways to a box.
enum class AccessPath
{
    Kernel,
    ZkLan,
    ZkNet,
};

struct AccessStep
{
    AccessPath path;
    bool isUsed;

    bool operator==(const AccessStep&) const = default;
};

/// Every path once, in the order in which the driver tries them.
using AccessOrder = std::vector<AccessStep>;

/// The name by which the settings know the path.
const char* AccessPathName(AccessPath path);

/// The paths that a text such as "ZkNet,Kernel" names, then the others as not used. Unknown names and repeats are
/// ignored.
AccessOrder ParseAccessOrder(std::string_view text);

/// The names of the paths that are used.
CString FormatAccessOrder(const AccessOrder& order);
