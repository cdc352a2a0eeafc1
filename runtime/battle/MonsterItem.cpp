/*
 * Keeps one enemy's battle state and answers the battler's questions about it from its database
 * record. Only EnemyId links the two: the record is looked up again on each query, so changing the
 * id changes the name, maxima and ranks at once. SetEnemy starts afresh from Clear, while
 * Transform swaps the id under the existing state; both then reload the picture. The visual
 * effects are plain countdowns that the battle starts and UpdateFrame lowers.
 */
#include "runtime/battle/MonsterItem.h"

#include <algorithm>

#include "runtime/app/AssetLookup.h"
#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/velin/VelinSheet.h"

TLcfgMonsterItem::TLcfgMonsterItem(int32_t id) : TLcfgUnitItem(id), Sprite(std::make_unique<TVelinSheet>())
{
    TLcfgMonsterItem::Clear();
}

TLcfgMonsterItem::~TLcfgMonsterItem() = default;

void TLcfgMonsterItem::Clear()
{
    TLcfgUnitItem::Clear();
    EnemyId = 0;
    Hp = 0;
    Sp = 0;
    // A fresh sheet rather than a null pointer: the drawing code dereferences Sprite without
    // checking it.
    Sprite = std::make_unique<TVelinSheet>();
    FlashRed = FlashGreen = FlashBlue = 100;
    FlashStrength = 0;
    FlashFrames = 0;
    BlinkTimer = 0;
}

const TLcfMonsterItem& TLcfgMonsterItem::Record() const
{
    if (const TLcfMonsterItem* record = BattleDataBase().Monster.Find(EnemyId)) {
        return *record;
    }
    // The defaults are static so that the returned reference stays valid after the call.
    static const TLcfMonsterItem defaults(0);
    return defaults;
}

std::string TLcfgMonsterItem::DisplayName() const
{
    return Record().Name;
}

int32_t TLcfgMonsterItem::MaxHp() const
{
    return Record().Stats[0];
}

int32_t TLcfgMonsterItem::MaxSp() const
{
    return Record().Stats[1];
}

int32_t TLcfgMonsterItem::BaseParameter(int parameter) const
{
    // Stats holds maximum HP at 0 and maximum SP at 1, so battle parameter 0 is found at index 2.
    return parameter >= 0 && parameter < kParameterCount ? Record().Stats[static_cast<size_t>(2 + parameter)] : 0;
}

int32_t TLcfgMonsterItem::AttributeRank(int32_t attribute) const
{
    return Record().AttributeRank(attribute);
}

int32_t TLcfgMonsterItem::ConditionRank(int32_t condition) const
{
    return Record().ConditionRank(condition);
}

double TLcfgMonsterItem::CriticalChance() const
{
    const TLcfMonsterItem& record = Record();
    if (!record.CanCritical) {
        // The record stores "one in n": 30 gives about 3.33 percent.
        return 0;
    }
    // "One in 0" would divide by zero: such an enemy always lands critical hits.
    return record.CriticalChance > 0 ? 100.0 / record.CriticalChance : 100.0;
}

int32_t TLcfgMonsterItem::HitRate() const
{
    return Record().MissesOften ? 70 : 90;
}

void TLcfgMonsterItem::SetEnemy(int32_t enemy)
{
    Clear();
    EnemyId = enemy;
    Hp = MaxHp();
    Sp = MaxSp();
    loadPicture();
}

void TLcfgMonsterItem::Transform(int32_t enemy)
{
    EnemyId = enemy;
    // There is no Clear here, so position and presence survive. With 80 HP, a new maximum of 50
    // cuts it to 50, while a maximum of 200 leaves it at 80.
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
    loadPicture();
    Flash(31, 31, 31, 31, 20);
}

void TLcfgMonsterItem::loadPicture()
{
    Sprite = std::make_unique<TVelinSheet>();
    if (!LoadPictures) {
        return;
    }
    const TLcfMonsterItem& record = Record();
    // The sheet takes the picture's own size.
    Sprite->AutoSize = true;
    Sprite->LoadFromFile(ResolveAsset(record.Picture, AssetFolder::Monster, PictureExtensions), RaiseErrors::Yes);
    Sprite->Transparent = true;
    Sprite->RotateHue(record.Hue);
}

void TLcfgMonsterItem::Flash(int r, int g, int b, double strength, int frames)
{
    FlashRed = r;
    FlashGreen = g;
    FlashBlue = b;
    FlashStrength = strength;
    FlashFrames = frames;
}

void TLcfgMonsterItem::UpdateFrame()
{
    if (FlashFrames > 0) {
        // The count drops first, so the divisor below equals the frames left before this update.
        // Strength 31 over 20 frames first loses 31/20, giving 29.45; the last update divides by 1
        // and reaches 0.
        --FlashFrames;
        // Fades linearly to 0 over the frames that are left.
        FlashStrength = FlashStrength - FlashStrength / (FlashFrames + 1);
    }
    BlinkTimer = std::max(0, BlinkTimer - 1);
    CollapseTimer = std::max(0, CollapseTimer - 1);
    ExplosionTimer = std::max(0, ExplosionTimer - 1);
}
