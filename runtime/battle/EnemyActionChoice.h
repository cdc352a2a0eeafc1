#pragma once

#include <vector>

class TLcfgMonsterItem;
class TLcfgUnitItem;

// How an enemy chooses its action from its record's action list: by the conditions of the
// entries and their ratings, with the random draws in a fixed order. The party and the troop are
// given in their battle order.
void ChooseEnemyAction(TLcfgMonsterItem& enemy, const std::vector<TLcfgUnitItem*>& party,
                       const std::vector<TLcfgUnitItem*>& troop);
