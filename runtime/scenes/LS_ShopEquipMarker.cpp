/*
 * Tells which members can use a shop item and whether a piece of equipment would make them
 * stronger. The comparison puts the piece into the slot, sums the parameters again and puts the
 * old piece back, so the actor is changed for a moment and must not be const.
 */
#include "runtime/scenes/LS_ShopEquipMarker.h"

#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Player.h"

#include <algorithm>

namespace {

int parameterSum(const TLcfgPlayerItem& actor)
{
    int sum = 0;
    for (int p = 0; p < TLcfgUnitItem::kParameterCount; ++p) {
        sum += actor.EffectiveParameter(p);
    }
    return sum;
}

// The change of the sum with the item in the slot instead of what is there.
int trialDifference(TLcfgPlayerItem& actor, int slot, int32_t item)
{
    const int before = parameterSum(actor);
    int16_t& place = actor.Equipment[static_cast<size_t>(slot)];
    const int16_t kept = place;
    place = static_cast<int16_t>(item);
    const int after = parameterSum(actor);
    place = kept;
    return after - before;
}

} // namespace

bool ShopMemberCanUse(const TLcfgPlayerItem& actor, int32_t item)
{
    const TLcfItemItem* record = item > 0 ? TLcfDataBase::Current()->Item.Find(item) : nullptr;
    if (record == nullptr || !record->UsableBy(actor.Number)) {
        return false;
    }
    return !(record->ItemType == TLcfItemItem::Shield && actor.Record().TwoWeapons != 0);
}

int ShopEquipMarker(TLcfgPlayerItem& actor, int32_t item)
{
    const TLcfItemItem* record = item > 0 ? TLcfDataBase::Current()->Item.Find(item) : nullptr;
    const int slot = record != nullptr ? record->EquipSlot() : -1;
    // Unknown items and items without a slot get the neutral row.
    if (slot < 0 || slot >= TLcfgPlayerItem::kSlotCount) {
        return 1;
    }
    int difference = trialDifference(actor, slot, item);
    bool wearing = actor.Equipped(slot) == item;
    // An actor of two weapons may take a weapon into either hand: the better hand counts.
    if (record->ItemType == TLcfItemItem::Weapon && actor.Record().TwoWeapons != 0) {
        // If the piece costs 5 in slot 0 but gains 3 in slot 1, the difference is 3 and the marker
        // is row 0.
        difference = std::max(difference, trialDifference(actor, 1, item));
        wearing = wearing || actor.Equipped(1) == item;
    }
    if (difference > 0) {
        return 0;
    }
    if (difference < 0) {
        return 2;
    }
    // Wearing the piece matters just for a difference of 0; a gain or loss in the other hand wins
    // over it.
    return wearing ? 3 : 1;
}
