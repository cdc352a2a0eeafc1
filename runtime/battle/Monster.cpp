/*
 * Holds the enemy side of a battle as a list and steps one animation counter over it. Build fills
 * the list from a troop record; the battle then queries it, has the enemies choose actions and
 * calls UpdateFrame once per battle frame. PlayAnimation only records the request and rewinds the
 * counter. The frames come out later, when UpdateFrame reaches updateAnimation, which reports them
 * through OnAnimationFrame and clears m_running at the end.
 */
#include "runtime/battle/Monster.h"

#include <algorithm>

#include "runtime/battle/BattleData.h"

void TLcfgMonster::Reset()
{
    Clear();
    m_troop = 0;
    m_animation = 0;
    m_target = 0;
    m_counter = 0;
    m_shownFrame = 0;
    m_running = false;
}

void TLcfgMonster::Build(int32_t troop)
{
    Clear();
    const TLcfMonGroupItem& group = BattleDataBase().MonGroup.Get(troop);
    m_troop = troop;
    for (int32_t i = 0; i < group.Members.Count(); ++i) {
        const TLcfMonGroupMonsterItem& member = *group.Members.ItemAt(i);
        // Ids start at 1 while member positions start at 0. SetEnemy clears the item before
        // filling it, so presence has to be written after that call.
        TLcfgMonsterItem& enemy = Item(i + 1);
        enemy.SetEnemy(member.Monster);
        enemy.X = member.X;
        enemy.Y = member.Y;
        // Hidden members take no part until an event makes them appear.
        enemy.Present = member.Hidden ? 0 : 1;
    }
}

int32_t TLcfgMonster::LivingCount() const
{
    int32_t living = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        living += ItemAt(i)->Alive() ? 1 : 0;
    }
    return living;
}

int32_t TLcfgMonster::AverageAgility() const
{
    // An empty troop must return here, before the division by Count().
    if (Count() == 0) {
        return 1;
    }
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        sum += ItemAt(i)->EffectiveAgility();
    }
    // The division drops the fraction: agilities 10, 15, 20 and 20 sum to 65 and give 16. Dead and
    // hidden enemies count too.
    int32_t average = static_cast<int32_t>(sum / Count());
    return average == 0 ? 1 : average;
}

std::vector<TLcfgUnitItem*> TLcfgMonster::Battlers() const
{
    std::vector<TLcfgUnitItem*> battlers;
    for (int32_t i = 0; i < Count(); ++i) {
        battlers.push_back(ItemAt(i));
    }
    return battlers;
}

void TLcfgMonster::ChooseActions()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->ChooseActionAutomatically();
    }
}

void TLcfgMonster::PlayAnimation(int32_t animation, int32_t target)
{
    m_animation = animation;
    m_target = target;
    m_counter = 0;
    m_shownFrame = 0;
    m_running = true;
}

void TLcfgMonster::UpdateFrame()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->UpdateFrame();
    }
    if (m_running) {
        updateAnimation();
    }
}

void TLcfgMonster::updateAnimation()
{
    int32_t k = m_counter++;
    if (m_animation == 0) {
        if (k == 0 && OnAnimationFrame) {
            OnAnimationFrame(Frame{0, -1, m_target, true});
        }
        // Animation 0 keeps running for 20 updates, although only the first one reports a frame.
        m_running = m_counter < 20;
        return;
    }
    const TLcfAnimationItem* animation = BattleDataBase().Animation.Find(m_animation);
    // Each animation frame lasts two updates. An animation the database lacks gets limit 0 and
    // ends on its first update.
    int32_t limit = animation ? 2 * animation->FrameCount() : 0;
    if (animation && m_target == kPartySide) {
        // On the party's side only the flashes and sounds count: the animation stops with its
        // last timing (at most 20 frames), at once without timings.
        int32_t timings = animation->Timings.Count();
        int32_t last = timings > 0 ? animation->Timings.ItemAt(timings - 1)->Frame : 0;
        limit = timings > 0 ? std::min(limit, 2 * std::min(20, last)) : 0;
    }
    if (k >= limit) {
        m_running = false;
        return;
    }
    m_shownFrame = k / 2;
    if (OnAnimationFrame) {
        // Sounds go with the second update of a frame, so they are reported once: k = 6 and k = 7
        // both show frame 3, but only 7 has sounds.
        OnAnimationFrame(Frame{m_animation, m_shownFrame, m_target, k % 2 == 1});
    }
}
