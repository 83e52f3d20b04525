#pragma once

#include "keyaccess/Box.h"
#include "keyaccess/Port.h"

#include <memory>
#include <vector>

namespace zks
{

/// A port that can own the boxes attached to it.
class ExtendedPort : public Port
{
public:
    using BoxList = std::vector<std::unique_ptr<Box>>;

    /// Indexed like the port's list of box ids. Empty until the port's owner fills it.
    BoxList& GetOwnedBoxes() { return m_boxes; }

private:
    BoxList m_boxes;
};

} // namespace zks
