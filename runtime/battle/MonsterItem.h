#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/battle/UnitItem.h"

class TLcfMonsterItem;
class TVelinSheet;

// One enemy of the battle's troop. Its id is its place in the troop plus 1. Its parameters are
// the enemy record's as stored; it is never saved.
class TLcfgMonsterItem : public TLcfgUnitItem {
public:
    explicit TLcfgMonsterItem(int32_t id);
    ~TLcfgMonsterItem() override;
    void Clear() override;

    // Whether SetEnemy and Transform load the enemy's picture. Tools that only simulate battles
    // (and tests) turn it off; the game leaves it on.
    static inline bool LoadPictures = true;

    // The database record (one at its defaults when the database has none).
    const TLcfMonsterItem& Record() const;

    std::string DisplayName() const override;
    int32_t MaxHp() const override;
    int32_t MaxSp() const override;
    int32_t BaseParameter(int parameter) const override;
    int32_t AttributeRank(int32_t attribute) const override;
    int32_t ConditionRank(int32_t condition) const override;
    double CriticalChance() const override;
    int32_t HitRate() const override;
    bool SameSideAs(const TLcfgUnitItem& other) const override { return other.IsEnemy(); }
    bool IsActor() const override { return false; }
    bool IsEnemy() const override { return true; }
    void ChooseActionAutomatically() override;

    // Becomes enemy id at full HP and SP.
    void SetEnemy(int32_t enemy);
    // Becomes enemy id keeping what it has (HP and SP cut to the new maxima) and flashes white.
    void Transform(int32_t enemy);

    // Visual states started by the battle.
    void Flash(int r, int g, int b, double strength, int frames);
    void StopFlash() { FlashStrength = 0, FlashFrames = 0; }
    void StartBlink() { BlinkTimer = 20; }
    void StartCollapse() { CollapseTimer = 36; }
    void StartExplosion() { ExplosionTimer = 20; }
    // One frame of the flash fade and the timers.
    void UpdateFrame();

    int32_t EnemyId = 0;
    int32_t X = 0;
    int32_t Y = 0;
    std::unique_ptr<TVelinSheet> Sprite;
    int FlashRed = 100, FlashGreen = 100, FlashBlue = 100;
    double FlashStrength = 0;
    int FlashFrames = 0;
    int BlinkTimer = 0;
    int CollapseTimer = 0;
    int ExplosionTimer = 0;

private:
    void loadPicture();
};
