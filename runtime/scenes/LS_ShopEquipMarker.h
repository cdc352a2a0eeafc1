#pragma once

#include <cstdint>

class TLcfgPlayerItem;

// Whether a party member may use or wear an item the shop shows (an actor of two weapons
// carries no shield).
bool ShopMemberCanUse(const TLcfgPlayerItem& actor, int32_t item);

// The row of the marker over a member for a piece of equipment: 0 when wearing it would raise
// the sum of attack, defence, intelligence and agility, 2 when it would lower it, 3 when the
// member wears it already and nothing would change, 1 otherwise. The piece is only tried on:
// the actor's equipment is as it was afterwards, and the inventory is never touched.
int ShopEquipMarker(TLcfgPlayerItem& actor, int32_t item);
