// Experience, levels, stat bonuses and learnt skills of an actor.
#include "runtime/battle/PlayerItem.h"

#include <algorithm>
#include <cstdio>

#include "runtime/battle/BattleData.h"
#include "runtime/battle/BattleJoint.h"
#include "runtime/battle/BattlerWorld.h"
#include "runtime/battle/ExperienceCurve.h"

int32_t TLcfgPlayerItem::ExperienceFor(int32_t level) const
{
    const TLcfPlayerItem& record = Record();
    return ExperienceForLevel(level, record.ExpBase, record.ExpIncrease, record.ExpCorrection);
}

int32_t TLcfgPlayerItem::EffectiveMaxLevel() const
{
    // A steep curve can need more than kMaxExperience before the record's own maximum level. The
    // walk down finds the highest level whose need can still be reached, and GainExperience stops
    // there.
    for (int32_t level = std::min(Record().MaxLevel, kLevelLimit); level >= 1; --level) {
        if (ExperienceFor(level) <= kMaxExperience) {
            return level;
        }
    }
    return 1;
}

namespace {

// The level-up line: "<name>は<level word> <n> <phrase>", the gaps being code-1 characters.
std::string levelUpLine(const std::string& name, int32_t level)
{
    const TLcfVocabulary& words = BattleDataBase().Vocabulary;
    return name + Joint("は") + words.Text(TLcfVocabulary::LevelLong) + "\x01" + std::to_string(level) + "\x01" +
           words.Text(TLcfVocabulary::LevelUp);
}

} // namespace

void TLcfgPlayerItem::GainExperience(int32_t n, ShowMessages show)
{
    // Kept so that the skills between the old and the new level can be found after the climb.
    int32_t oldLevel = Level;
    // The sum is made in 64 bits, so a huge gain is cut to the maximum instead of overflowing. A
    // negative n lowers experience but not the level, as only LoseExperience walks down.
    Experience = ClampWide(int64_t{Experience} + n, 0, kMaxExperience);
    int32_t maxLevel = EffectiveMaxLevel();
    // Every level up to 1 needs nothing: a level below it (a damaged save) climbs there at once.
    if (Level < 1 && maxLevel >= 1) {
        Level = 1;
    }
    // One gain can pass several levels. The message then names only the final one.
    while (Level < maxLevel && Experience >= ExperienceFor(Level + 1)) {
        ++Level;
    }
    if (Level > oldLevel) {
        bool showing = show == ShowMessages::Yes;
        if (showing) {
            BattlerWorld().AddMessage(levelUpLine(Name(), Level));
        }
        const TLcfPlayerLearning& learning = Record().Learning;
        for (int32_t i = 0; i < learning.Count(); ++i) {
            const TLcfPlayerLearningItem& entry = *learning.ItemAt(i);
            // The range excludes the old level and includes the new one: going from 3 to 5 learns
            // the entries for 4 and 5, but not those for 3.
            if (entry.Level > oldLevel && entry.Level <= Level) {
                LearnSkill(entry.Skill);
                if (showing) {
                    const TLcfSkillItem* skill = FindSkill(entry.Skill);
                    // A skill missing from the database is announced with an empty name.
                    BattlerWorld().AddMessage((skill ? skill->Name : std::string()) +
                                              BattleDataBase().Vocabulary.Text(TLcfVocabulary::SkillLearned));
                }
            }
        }
        if (showing) {
            BattlerWorld().AddMessage("");
        }
    }
    // Runs even without a new level. It only lowers HP and SP, so gaining a level does not heal.
    CutToMaxima();
}

void TLcfgPlayerItem::LoseExperience(int32_t n)
{
    Experience = ClampWide(int64_t{Experience} - n, 0, kMaxExperience);
    // Level 1 needs nothing, so the walk down ends there at the latest. Levels above the
    // computed limit all need what the limit needs, so the walk starts there at the highest.
    while (Level > 1 && Experience < ExperienceFor(Level)) {
        Level = std::min(Level - 1, kLevelLimit);
    }
    // Falling levels bring lower maxima, so HP and SP are cut after the walk. Skills learnt on the
    // way up are kept.
    CutToMaxima();
}

void TLcfgPlayerItem::GainLevels(int32_t n, ShowMessages show)
{
    int32_t target = ClampWide(int64_t{Level} + n, INT32_MIN, kLevelLimit);
    // Levels are gained by supplying the missing experience, so skills and messages take the usual
    // path. If the target needs 500 and the actor has 420, the gain is 80, which lands exactly on
    // the threshold.
    GainExperience(ClampWide(int64_t{ExperienceFor(target)} - Experience, INT32_MIN, INT32_MAX), show);
}

void TLcfgPlayerItem::LoseLevels(int32_t n)
{
    int32_t target = ClampWide(int64_t{Level} - n, INT32_MIN, INT32_MAX);
    // Experience drops to exactly what the target level needs: with 420 held and 250 needed, 170
    // is lost and progress within the level goes too. A target below 1 needs nothing, so
    // everything is lost.
    LoseExperience(ClampWide(int64_t{Experience} - ExperienceFor(target), INT32_MIN, INT32_MAX));
}

void TLcfgPlayerItem::ChangeBonus(int stat, int32_t n)
{
    // Stats are numbered as in Curve: 0 is maximum HP, 1 maximum SP, and from 2 on the battle
    // parameters, which Bonus stores from index 0. Other numbers change nothing.
    int32_t* bonus = nullptr;
    if (stat == 0) {
        bonus = &MaxHpBonus;
    } else if (stat == 1) {
        bonus = &MaxSpBonus;
    } else if (stat >= 2 && stat < kStatCount) {
        bonus = &Bonus[static_cast<size_t>(stat - 2)];
    } else {
        return;
    }
    *bonus = ClampWide(int64_t{*bonus} + n, -999, 999);
    CutToMaxima();
}

void TLcfgPlayerItem::CutToMaxima()
{
    // HP and SP are only ever lowered here. Anything that can shrink a maximum has to call this
    // afterwards.
    Hp = std::min(Hp, MaxHp());
    Sp = std::min(Sp, MaxSp());
}

// --- Skills.

void TLcfgPlayerItem::LearnSkill(int32_t skill)
{
    // Skills are stored as int16_t and held once each, so ids outside that range and skills
    // already known are ignored.
    if (skill < 1 || skill > INT16_MAX || KnowsSkill(skill)) {
        return;
    }
    // Inserting at the upper bound keeps the list ascending, provided it was so before: 7 goes
    // between 5 and 9.
    auto at = std::upper_bound(Skills.begin(), Skills.end(), static_cast<int16_t>(skill));
    Skills.insert(at, static_cast<int16_t>(skill));
    // The count is a separate saved field and must be refreshed after every change to Skills.
    SkillListCount = SkillCount();
}

void TLcfgPlayerItem::ForgetSkill(int32_t skill)
{
    auto at = std::find(Skills.begin(), Skills.end(), skill);
    if (at != Skills.end()) {
        Skills.erase(at);
        SkillListCount = SkillCount();
    }
}

bool TLcfgPlayerItem::KnowsSkill(int32_t skill) const
{
    // A linear search, so it does not depend on the list being sorted.
    return std::find(Skills.begin(), Skills.end(), skill) != Skills.end();
}

int32_t TLcfgPlayerItem::SkillAt(int32_t index) const
{
    // 0 stands for no skill, as valid ids start at 1.
    return index >= 0 && index < SkillCount() ? Skills[static_cast<size_t>(index)] : 0;
}

// --- Walking.

void TLcfgPlayerItem::WalkingDamage()
{
    int32_t steps = BattlerWorld().PartySteps();
    for (int32_t held : CurrentConditions()) {
        const TLcfStatusItem& condition = ConditionOrDefault(held);
        // The interval test comes first because a modulo by 0 is undefined. With interval 3,
        // damage falls on steps 3, 6 and 9. Each condition held is applied separately, and one can
        // take both HP and SP on the same step.
        if (condition.HpStepInterval > 0 && steps % condition.HpStepInterval == 0) {
            DamageHp(condition.HpStepPoints, Kill::NotAllowed);
            BattlerWorld().FlashWalkingDamage();
        }
        if (condition.SpStepInterval > 0 && steps % condition.SpStepInterval == 0) {
            LoseSp(condition.SpStepPoints);
            BattlerWorld().FlashWalkingDamage();
        }
    }
}
