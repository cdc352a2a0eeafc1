#pragma once

class TLcfgPlayerItem;
class TLcfTestPlayerItem;

// Puts an actor into the state the database's battle-test party asks for: the entry's level
// (down 100 levels, then up to it, without messages), the entry's equipment where the equip test
// allows it, no conditions, full HP and SP.
void PrepareBattleTestActor(TLcfgPlayerItem& actor, const TLcfTestPlayerItem& entry);
