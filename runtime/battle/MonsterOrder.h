#pragma once

#include <cstdint>
#include <vector>

class TLcfAnimationItem;
class TLcfgMonster;
class TLcfgMonsterItem;
class TVelinBoard;

// An enemy's place in the drawing order: lower keys are drawn first (further back).
struct TMonsterOrder {
    int32_t Index = 0; // troop index
    int32_t Key = 0;
};

// The enemies to draw (alive, or still collapsing or exploding), back to front: by the bottom
// of their sprite, exploding ones in front of all, equal keys the higher troop index first.
std::vector<TLcfgMonsterItem*> DrawingOrder(const TLcfgMonster& troop);
// One enemy with its blink, fade, explosion growth, flash and transparency, at the shake offset.
void DrawEnemy(TVelinBoard& board, TLcfgMonsterItem& enemy, int shakeX, int shakeY);
// Where an animation placed on an enemy is centred vertically: its anchor on the sprite.
int AnimationY(const TLcfgMonsterItem& enemy, const TLcfAnimationItem& animation);
