/*
 * Answers the battlers' questions from the current save data and passes their changes on to it.
 * The save data is looked up again on each call and nothing is kept here, so a newly loaded one
 * takes effect at once. Without one, queries give neutral values and changes are dropped. Messages
 * go to the message pool instead, which has its own null test.
 */
#include "runtime/battle/GameBattlerWorld.h"

#include "runtime/battle/Monster.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"

namespace {

TLcfgSaveData* data()
{
    return TLcfgSaveData::Current();
}

// The null result stands for a missing save data, so the party methods need just this one test.
TLcfgPartyInfo* partyInfo()
{
    return data() ? &data()->PartyInfo() : nullptr;
}

} // namespace

uint8_t TGameBattlerWorld::SceneNumber() const
{
    return data() ? data()->System().Scene : 0;
}

void TGameBattlerWorld::ReturnItem(int32_t item)
{
    // Goes through AddItems, which makes the null test.
    AddItems(item, 1);
}

void TGameBattlerWorld::TakeItem(int32_t item)
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->RemoveItems(item, 1);
    }
}

std::vector<int32_t> TGameBattlerWorld::InventoryItems() const
{
    std::vector<int32_t> items;
    if (const TLcfgPartyInfo* party = partyInfo()) {
        for (int32_t i = 0; i < party->InventorySize(); ++i) {
            // Adds one id per inventory place, not per piece held; quantities come from ItemCount.
            items.push_back(party->ItemIdAt(i));
        }
    }
    return items;
}

int32_t TGameBattlerWorld::ItemCount(int32_t item) const
{
    const TLcfgPartyInfo* party = partyInfo();
    return party ? party->Quantity(item) : 0;
}

void TGameBattlerWorld::UseItem(int32_t item)
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->UseItem(item);
    }
}

bool TGameBattlerWorld::PartyCanUseItem(int32_t item) const
{
    const TLcfgPartyInfo* party = partyInfo();
    return party && party->CanUseItem(item);
}

bool TGameBattlerWorld::TeleportAllowedFromMenu() const
{
    if (!data()) {
        return false;
    }
    // The escape destination (item 0) is not a teleport destination.
    const TLcfgTeleport& teleport = data()->Teleport();
    // Becomes true once one entry has a number above 0, so a list holding only the escape
    // destination, or nothing, refuses the teleport.
    bool destination = false;
    for (int32_t i = 0; i < teleport.Count(); ++i) {
        destination = destination || teleport.ItemAt(i)->Number > 0;
    }
    return data()->System().TeleportAllowed != 0 && destination && data()->Party().Flying == 0;
}

bool TGameBattlerWorld::EscapeAllowedFromMenu() const
{
    if (!data()) {
        return false;
    }
    const TLcfgTeleportItem* escape = data()->Teleport().Find(0);
    // The pointer test must stand before DestMap is read, as no escape destination may be set. A
    // destination map of 0 or less counts as unset.
    return data()->System().EscapeAllowed != 0 && escape && escape->DestMap > 0 && data()->Party().Flying == 0;
}

int32_t TGameBattlerWorld::PartySteps() const
{
    const TLcfgPartyInfo* party = partyInfo();
    return party ? party->Steps : 0;
}

void TGameBattlerWorld::FlashWalkingDamage()
{
    if (data()) {
        data()->Screen().StartFlash(31, 10, 10, 20, 6);
    }
}

bool TGameBattlerWorld::Switch(int32_t number) const
{
    // Any nonzero stored value counts as on, while SetSwitch stores just 1 or 0.
    return data() && data()->System().GetSwitch(number) != 0;
}

void TGameBattlerWorld::SetSwitch(int32_t number, bool on)
{
    if (data()) {
        data()->System().SetSwitch(number, on ? 1 : 0);
    }
}

int32_t TGameBattlerWorld::TurnCount() const
{
    const TLcfgPartyInfo* party = partyInfo();
    return party ? party->TurnCount : 0;
}

void TGameBattlerWorld::ResetTurns()
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->ResetTurns();
    }
}

void TGameBattlerWorld::CountTurn()
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->CountTurn();
    }
}

void TGameBattlerWorld::AddGold(int32_t gold)
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->AddGold(gold);
    }
}

void TGameBattlerWorld::AddItems(int32_t item, int32_t count)
{
    if (TLcfgPartyInfo* party = partyInfo()) {
        party->AddItems(item, count);
    }
}

int32_t TGameBattlerWorld::PartyAverageLevel() const
{
    const TLcfgPartyInfo* party = partyInfo();
    // The fallback is level 1 rather than 0, the same as the interface's default.
    return party ? party->AverageLevel() : 1;
}

int32_t TGameBattlerWorld::PartyExhaustion() const
{
    const TLcfgPartyInfo* party = partyInfo();
    return party ? party->Exhaustion() : 0;
}

void TGameBattlerWorld::AddMessage(const std::string& line)
{
    // Depends on the pool alone, so lines are still collected when there is no save data.
    if (MessagePool) {
        MessagePool->Add(line);
    }
}

std::vector<TLcfgUnitItem*> TGameBattlerWorld::PartyBattlers() const
{
    std::vector<TLcfgUnitItem*> members;
    if (const TLcfgPartyInfo* party = partyInfo()) {
        for (int32_t i = 0; i < party->Size(); ++i) {
            // Empty places are skipped, so an index in the result can differ from the party place:
            // with place 1 of three empty, the member at place 2 comes out at index 1. Targets
            // chosen from this list refer to the shortened order.
            if (TLcfgPlayerItem* member = party->MemberAt(i)) {
                members.push_back(member);
            }
        }
    }
    return members;
}

std::vector<TLcfgUnitItem*> TGameBattlerWorld::EnemyBattlers() const
{
    // The empty list lets callers loop without a test of their own when there is no save data.
    return data() ? data()->Monster().Battlers() : std::vector<TLcfgUnitItem*>{};
}
