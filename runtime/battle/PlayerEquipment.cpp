// What an actor can wear, and equipping from and to the party's inventory.
#include "runtime/battle/PlayerItem.h"

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattlerWorld.h"

namespace {

// The item type a slot takes.
uint8_t slotType(int slot, bool twoWeapons)
{
    // Slots follow the item types in order, starting at Weapon. An actor with two weapons takes a
    // second weapon in slot 1 instead of the type that slot normally holds.
    if (slot == 1 && twoWeapons) {
        return TLcfItemItem::Weapon;
    }
    return static_cast<uint8_t>(TLcfItemItem::Weapon + slot);
}

bool twoHanded(int32_t itemId)
{
    const TLcfItemItem* item = FindItem(itemId);
    return item && item->ItemType == TLcfItemItem::Weapon && item->TwoHanded != 0;
}

} // namespace

int32_t TLcfgPlayerItem::Equipped(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? Equipment[static_cast<size_t>(slot)] : 0;
}

bool TLcfgPlayerItem::CanEquip(int32_t itemId, int slot) const
{
    if (slot < 0 || slot >= kSlotCount) {
        return false;
    }
    // Item 0 means an empty slot, so any valid slot accepts it without a database lookup.
    if (itemId == 0) {
        return true;
    }
    const TLcfItemItem* item = FindItem(itemId);
    if (!item || !item->UsableBy(Number)) {
        return false;
    }
    return item->ItemType == slotType(slot, Record().TwoWeapons != 0);
}

void TLcfgPlayerItem::Equip(int slot, int32_t item)
{
    // Equipping what is already worn stops here, so the inventory is not touched.
    if (slot < 0 || slot >= kSlotCount || !CanEquip(item, slot) || item == Equipped(slot)) {
        return;
    }
    // The old item goes back before the slot is overwritten, since Equipped(slot) is the only
    // record of it here.
    BattlerWorld().ReturnItem(Equipped(slot));
    Equipment[static_cast<size_t>(slot)] = static_cast<int16_t>(item);
    BattlerWorld().TakeItem(item);
    // Checked after the slot is filled, because HandToEmpty judges the two hands as they now
    // stand.
    if (int other = HandToEmpty(slot); other >= 0) {
        Unequip(other);
    }
}

int TLcfgPlayerItem::HandToEmpty(int filledSlot) const
{
    if ((filledSlot != 0 && filledSlot != 1) || Equipped(0) == 0 || Equipped(1) == 0) {
        return -1;
    }
    // The hand just filled wins. A two-handed weapon put in slot 0 empties slot 1; a shield put in
    // slot 1 beside such a weapon empties slot 0.
    return twoHanded(Equipped(0)) || twoHanded(Equipped(1)) ? 1 - filledSlot : -1;
}

std::vector<int32_t> TLcfgPlayerItem::EquipmentChoices(int slot) const
{
    std::vector<int32_t> choices;
    if (slot < 0 || slot >= kSlotCount) {
        return choices;
    }
    for (int32_t item : BattlerWorld().InventoryItems()) {
        if (item != 0 && CanEquip(item, slot)) {
            choices.push_back(item);
        }
    }
    return choices;
}

int32_t TLcfgPlayerItem::WeaponAnimation() const
{
    int32_t weapon = Equipped(0);
    // With the first hand empty, a two-weapon actor attacks with the second. If no item is found,
    // the unarmed animation is used.
    if (weapon == 0 && Record().TwoWeapons) {
        weapon = Equipped(1);
    }
    const TLcfItemItem* item = FindItem(weapon);
    return item ? item->Animation : Record().UnarmedAnimation;
}

int32_t TLcfgPlayerItem::SecondWeaponAnimation() const
{
    // 0 means there is no second animation. A lone weapon in slot 1 also gives 0, since
    // WeaponAnimation already reports it.
    if (!Record().TwoWeapons || Equipped(0) == 0 || Equipped(1) == 0) {
        return 0;
    }
    const TLcfItemItem* item = FindItem(Equipped(1));
    return item ? item->Animation : 0;
}
