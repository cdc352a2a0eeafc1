#include "runtime/battle/GameBattlerWorld.h"

#include "runtime/battle/Monster.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

// FIXME: the party (members, inventory, item rule, steps, turn counter, gold), the teleport and
// escape permissions and the walking-damage flash come from the party info, the teleport list,
// the player character and the screen once their classes take their save slots.

uint8_t TGameBattlerWorld::SceneNumber() const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? data->System().Scene : 0;
}

bool TGameBattlerWorld::Switch(int32_t number) const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data && data->System().GetSwitch(number) != 0;
}

void TGameBattlerWorld::SetSwitch(int32_t number, bool on)
{
    if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
        data->System().SetSwitch(number, on ? 1 : 0);
    }
}

void TGameBattlerWorld::AddMessage(const std::string& line)
{
    if (MessagePool) {
        MessagePool->Add(line);
    }
}

std::vector<TLcfgUnitItem*> TGameBattlerWorld::EnemyBattlers() const
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data ? data->Monster().Battlers() : std::vector<TLcfgUnitItem*>{};
}
