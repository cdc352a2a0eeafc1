/*
 * Replaces the party with the database's test party and brings its actors to the level and
 * equipment of their entries. An entry without a matching actor is passed to AddMember but not
 * prepared. Items come last, because CanUseItem is asked of the finished party.
 */
#include "runtime/battle/BattleTestParty.h"

#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_System.h"
#include "runtime/state/LGD_PartyInfo.h"

void PrepareBattleTestActor(TLcfgPlayerItem& actor, const TLcfTestPlayerItem& entry)
{
    actor.LoseLevels(100);
    // Counts up from level 1: an entry of level 5 gains 4.
    actor.GainLevels(entry.Level - 1, TLcfgPlayerItem::ShowMessages::No);
    actor.Equipment.fill(0);
    for (int slot = 0; slot < TLcfgPlayerItem::kSlotCount; ++slot) {
        // Equipped as the equipment screen would (a two-handed weapon still frees the other
        // hand), though the party holds none of these pieces yet.
        actor.Equip(slot, entry.Equipment(slot));
    }
    // Comes after levels and equipment, so recovery uses the final maximums.
    actor.FullRecovery();
}

void JoinBattleTestParty(TLcfgPartyInfo& party, TLcfgPlayer& actors)
{
    while (party.Size() > 0) {
        party.RemoveMember(party.MemberId(0));
    }
    const TLcfTestPlayer& testParty = TLcfDataBase::Current()->System.BattleTestParty;
    for (int32_t i = 0; i < testParty.Count(); ++i) {
        const TLcfTestPlayerItem& entry = *testParty.ItemAt(i);
        party.AddMember(entry.Actor);
        if (TLcfgPlayerItem* actor = actors.Find(entry.Actor)) {
            PrepareBattleTestActor(*actor, entry);
        }
    }
    for (int32_t item = 1; item <= TLcfDataBase::Current()->Item.Count(); ++item) {
        if (party.CanUseItem(item)) {
            party.AddItems(item, 99);
        }
    }
}
