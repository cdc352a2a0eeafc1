#include "runtime/battle/Player.h"

#include "runtime/battle/BattleData.h"

TLcfgPlayer::TLcfgPlayer() : TCatalogList("無効な主人公が指定されました。")
{
    Reset();
}

void TLcfgPlayer::Reset()
{
    Clear();
    addMissingActors();
}

void TLcfgPlayer::LoadFromStream(TCatalogReader& stream)
{
    TCatalogList::LoadFromStream(stream);
    addMissingActors();
}

void TLcfgPlayer::addMissingActors()
{
    // Without a database (tools that only frame save files) there are no actors to add.
    if (!TLcfDataBase::Current()) {
        return;
    }
    const TLcfPlayer& actors = BattleDataBase().Player;
    for (int32_t i = 0; i < actors.Count(); ++i) {
        int32_t id = actors.ItemAt(i)->Number;
        if (!Find(id)) {
            Item(id);
        }
    }
}
