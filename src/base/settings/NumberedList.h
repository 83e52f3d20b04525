#pragma once

// A list stored as values of their own: the items of "Server" are "Server1", "Server2" and so on, up to the first gap.
// A store is anything with HasValue and DeleteValue.

#include "base/StringBase.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace dxs
{

inline StringBase NumberedKey(const StringBase& key, std::size_t number)
{
    return StringBase(key).AppendUInt64(number);
}

/// `list` with the stored items behind it, each read by `read(store, name)`.
template <typename Store, typename Item, typename Read>
std::vector<Item> ReadNumberedList(Store& store, const StringBase& key, std::vector<Item> list, Read read)
{
    for (std::size_t number = 1; store.HasValue(NumberedKey(key, number)); ++number)
        list.push_back(std::invoke(read, store, NumberedKey(key, number)));
    return list;
}

/// Writes each item by `write(store, name, item)`, then deletes what is left of a longer list.
template <typename Store, typename Item, typename Write>
void WriteNumberedList(Store& store, const StringBase& key, const std::vector<Item>& list, Write write)
{
    std::size_t number = 1;
    for (const Item& item : list)
        std::invoke(write, store, NumberedKey(key, number++), item);
    while (store.HasValue(NumberedKey(key, number)))
        store.DeleteValue(NumberedKey(key, number++));
}

} // namespace dxs
