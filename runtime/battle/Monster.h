#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/battle/MonsterItem.h"
#include "runtime/catalog/Catalog.h"

// The enemies of the current troop, in troop-member order, and the battle animation playing
// over them. Built when a battle starts, reset when it ends; never saved. Lookup by position
// raises "無効な敵キャラが指定されました。".
class TLcfgMonster : public TCatalogList<TLcfgMonsterItem> {
public:
    // Animation targets besides an enemy's troop index.
    static constexpr int32_t kPartySide = -2;
    static constexpr int32_t kAllEnemies = -1;

    TLcfgMonster() : TCatalogList("無効な敵キャラが指定されました。") {}

    // No enemies, no troop, no animation.
    void Reset();
    // The enemies of troop t; a troop the database lacks raises "無効な敵グループが指定されました。".
    void Build(int32_t troop);

    int32_t Troop() const { return m_troop; }
    int32_t LivingCount() const;
    // Sum div count of the effective agilities, 1 when that comes out 0.
    int32_t AverageAgility() const;
    // The enemies as battlers, in troop order.
    std::vector<TLcfgUnitItem*> Battlers() const;
    // Every enemy chooses its action, in troop order.
    void ChooseActions();

    // Starts animation a over target g (kPartySide, kAllEnemies or an enemy index); 0 is the
    // enemies' plain attack, which only plays the enemy-attack sound.
    void PlayAnimation(int32_t animation, int32_t target);
    bool AnimationRunning() const { return m_running; }
    int32_t Animation() const { return m_animation; }
    int32_t AnimationTarget() const { return m_target; }
    // The animation frame being shown (the counter div 2).
    int32_t AnimationFrame() const { return m_shownFrame; }

    // What a running animation frame does beyond the counters: its screen and target flashes,
    // its sounds on odd counts, and the enemy-attack sound of animation 0 (frame -1). The battle
    // scene connects it to the animation graphic and the screen; without one, nothing is shown.
    struct Frame {
        int32_t animation;
        int32_t frame;
        int32_t target;
        bool sounds;
    };
    std::function<void(const Frame&)> OnAnimationFrame;

    // One battle frame: every enemy's flash and timers, then the animation.
    void UpdateFrame();

private:
    void updateAnimation();

    int32_t m_troop = 0;
    int32_t m_animation = 0;
    int32_t m_target = 0;
    int32_t m_counter = 0;
    int32_t m_shownFrame = 0;
    bool m_running = false;
};
