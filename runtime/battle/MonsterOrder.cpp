/*
 * Decides which enemies appear, in what order and how each one looks on the board. DrawingOrder
 * selects and sorts the troop; DrawEnemy then turns an enemy's timers into opacity, zoom and flash
 * and blits its sprite. Both read the countdowns that the enemy's own frame update lowers, and
 * neither advances them.
 */
#include "runtime/battle/MonsterOrder.h"

#include <algorithm>
#include <cmath>

#include "runtime/battle/Monster.h"
#include "runtime/database/LD_Animation.h"
#include "runtime/database/LD_Monster.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"

std::vector<TLcfgMonsterItem*> DrawingOrder(const TLcfgMonster& troop)
{
    std::vector<TMonsterOrder> orders;
    for (int32_t i = 0; i < troop.Count(); ++i) {
        const TLcfgMonsterItem& enemy = *troop.ItemAt(i);
        if (enemy.Alive() || enemy.CollapseTimer > 0 || enemy.ExplosionTimer > 0) {
            // A sprite 64 high centred at Y 80 gets key 112, its bottom edge; while exploding it
            // gets 1112.
            int32_t key = enemy.Sprite->Height() / 2 + enemy.Y + (enemy.ExplosionTimer > 0 ? 1000 : 0);
            orders.push_back({i, key});
        }
    }
    // std::sort is not stable, so the index decides ties and keeps overlapping enemies from
    // swapping places between frames.
    std::sort(orders.begin(), orders.end(), [](const TMonsterOrder& a, const TMonsterOrder& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Index > b.Index;
    });
    std::vector<TLcfgMonsterItem*> enemies;
    for (const TMonsterOrder& order : orders) {
        enemies.push_back(troop.ItemAt(order.Index));
    }
    return enemies;
}

void DrawEnemy(TVelinBoard& board, TLcfgMonsterItem& enemy, int shakeX, int shakeY)
{
    TVelinSheet& sprite = *enemy.Sprite;
    // Blinking hides the sprite for five frames out of ten: from 20, it is drawn at 20, hidden
    // from 19 to 15, drawn from 14 to 10, hidden from 9 to 5, then drawn.
    if ((enemy.Hp == 0 && enemy.CollapseTimer == 0 && enemy.ExplosionTimer == 0) || enemy.BlinkTimer % 10 >= 5 ||
        sprite.Width() == 0) {
        return;
    }
    int opacity = 255;
    if (enemy.CollapseTimer > 0) {
        // The timers themselves are the fade: a collapse goes from 36 * 7 = 252 down to 7, an
        // explosion from 20 * 12 = 240 down to 12.
        opacity = enemy.CollapseTimer * 7;
    } else if (enemy.ExplosionTimer > 0) {
        opacity = enemy.ExplosionTimer * 12;
    }
    if (enemy.Record().Transparent) {
        // Scales the fade instead of replacing it, so 252 becomes 158.
        opacity = opacity * 160 / 255;
    }
    sprite.Opacity = opacity;
    sprite.Transparent = true;
    sprite.SecondaryColor().SetFlash(enemy.FlashRed, enemy.FlashGreen, enemy.FlashBlue,
                                     static_cast<int>(std::nearbyint(enemy.FlashStrength)), ColorUpdate::Now);
    int x = enemy.X + shakeX;
    int y = enemy.Y + shakeY;
    if (enemy.ExplosionTimer == 0 && sprite.Width() % 2 == 0 && sprite.Height() % 2 == 0) {
        // Unscaled and whole-pixel centred: the plain blit puts the same pixels.
        board.Draw(x - sprite.Width() / 2, y - sprite.Height() / 2, sprite, sprite.GetBounds());
        return;
    }
    // The explosion grows from zoom 1 at timer 20 to 1.95 at timer 1. Odd-sized sprites also come
    // this way, at zoom 1, because their centre lies on a half pixel.
    double zoom = enemy.ExplosionTimer > 0 ? (20 - enemy.ExplosionTimer) / 20.0 + 1 : 1;
    board.DrawZoomed(x, y, sprite.Width() / 2.0, sprite.Height() / 2.0, zoom, sprite, sprite.GetBounds());
}

int AnimationY(const TLcfgMonsterItem& enemy, const TLcfAnimationItem& animation)
{
    int half = enemy.Sprite->Height() / 2;
    switch (animation.Anchor) {
    case 0:
        return enemy.Y - half;
    case 2:
        return enemy.Y + half;
    }
    return enemy.Y;
}
