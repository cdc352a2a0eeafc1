#pragma once

class TLcfgPartyInfo;
class TLcfgPlayer;
class TLcfgPlayerItem;
class TLcfTestPlayerItem;

// Puts an actor into the state the database's battle-test party asks for: the entry's level
// (down 100 levels, then up to it, without messages), the entry's equipment where the equip test
// allows it, no conditions, full HP and SP.
void PrepareBattleTestActor(TLcfgPlayerItem& actor, const TLcfTestPlayerItem& entry);

// The party of a battle test: emptied, then the database's test party joins, each actor prepared
// as above; the party holds 99 of every item it may use in the current scene (the battle).
void JoinBattleTestParty(TLcfgPartyInfo& party, TLcfgPlayer& actors);
