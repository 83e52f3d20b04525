#pragma once

#include "base/StringBase.h"
#include "framework/Bytes.h"

#include <string_view>

namespace zks
{

/// Fills the text of a diagnosis event with the event's data, a row of api::DiagnosisValue.
///
/// The text has printf's conversions for whole numbers, which show the low 32 bits of a value. The nth conversion takes
/// the nth value, unless "%1" to "%9" stands directly in front of it and picks another. A value that the data lacks
/// is 0. Any other conversion stays as it is written, so no text can make a value count as an address.
dxs::StringBase FormatEventText(std::string_view text, ByteView data);

} // namespace zks
