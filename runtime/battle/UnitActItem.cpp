/*
 * Puts a battler's chosen action back to its default values.
 */
#include "runtime/battle/UnitActItem.h"

void TLcfgUnitActItem::Reset()
{
    *this = TLcfgUnitActItem{};
}
