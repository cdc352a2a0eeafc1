#pragma once

#include "runtime/battle/PlayerItem.h"
#include "runtime/catalog/Catalog.h"

// Every actor of the game, one per actor of the database, saved whole. Lookups by position
// (GetAt) and by id (Get) raise "無効な主人公が指定されました。" when there is no such actor.
class TLcfgPlayer : public TCatalogList<TLcfgPlayerItem> {
public:
    // Made with one reset actor per database actor.
    TLcfgPlayer();

    // A new game: every actor of the database, reset.
    void Reset();
    // Reads the list from a save file, then adds (reset) the database actors it lacked, so a
    // save from a database with fewer actors still plays.
    void LoadFromStream(TCatalogReader& stream) override;

private:
    void addMissingActors();
};
