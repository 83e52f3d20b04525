#pragma once

#include <stdexcept>

namespace Xml
{

/// A document that could not be read. The text names the line, the column and what is wrong there; it is empty when
/// the stream itself failed.
class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Xml
