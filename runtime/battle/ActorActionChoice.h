#pragma once

#include <vector>

class TLcfgPlayerItem;
class TLcfgUnitItem;

// The action an actor takes without the player: for actors set to fight automatically and for
// berserk or confused ones. The party and the enemies are given in their battle order.
void ChooseActorAction(TLcfgPlayerItem& actor, const std::vector<TLcfgUnitItem*>& party,
                       const std::vector<TLcfgUnitItem*>& enemies);
