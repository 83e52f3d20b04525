#pragma once

#include "framework/Flags.h"

/// The buttons beside an editable list that make sense for its selection.
enum class ListButtons : unsigned
{
    None = 0,
    MoveUp = 0x01,
    MoveDown = 0x02,
    Add = 0x04,
    Delete = 0x08,
    Modify = 0x10,
    Browse = 0x20,
    /// No button: two bits that an editable list sets together with those for a selected item. They stay, because a
    /// derived list may compare the whole mask rather than test single bits.
    Spare = 0xC0,
};
DECLARE_FLAGS(ListButtons);

/// The moves that are open to the item `index` of `count` items.
constexpr ListButtons PossibleMoves(int index, int count)
{
    ListButtons moves = ListButtons::None;
    SetFlags(moves, ListButtons::MoveUp, index > 0);
    SetFlags(moves, ListButtons::MoveDown, index >= 0 && index < count - 1);
    return moves;
}
