#include "runtime/battle/BattleTestParty.h"

#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_System.h"

void PrepareBattleTestActor(TLcfgPlayerItem& actor, const TLcfTestPlayerItem& entry)
{
    actor.LoseLevels(100);
    actor.GainLevels(entry.Level - 1, TLcfgPlayerItem::ShowMessages::No);
    actor.Equipment.fill(0);
    for (int slot = 0; slot < TLcfgPlayerItem::kSlotCount; ++slot) {
        // Equipped as the equipment screen would (a two-handed weapon still frees the other
        // hand), though the party holds none of these pieces yet.
        actor.Equip(slot, entry.Equipment(slot));
    }
    actor.FullRecovery();
}
