#pragma once

// What the readers of the API's variable-sized answers share. Such an answer may come from another computer, so
// neither its size nor its stability is taken on trust.

#include "base/StringBase.h"
#include "framework/Text.h"
#include "keyaccess/ZkApi.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zks
{

/// How often a list is fetched that changes each time, before that counts as a failure.
inline constexpr int kMaxFetchAttempts = 16;

/// Far beyond any real answer.
inline constexpr std::uint32_t kMaxAnswerSize = 16 * 1024 * 1024;

/// Whether a size that the API has announced is neither its failure, 0, nor too large to be true.
constexpr bool IsUsableSize(std::uint32_t size)
{
    return size != 0 && size <= kMaxAnswerSize;
}

/// The items of a list, empty ones included.
inline std::vector<dxs::StringBase> SplitList(std::string_view list)
{
    const std::vector<std::string_view> items = Split(list, api::kListSeparator);
    return {items.begin(), items.end()};
}

} // namespace zks
