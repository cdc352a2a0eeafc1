#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TLcfSound;

// The sounds of the system state that the battle rules play.
enum class BattleSound { EnemyDamaged, ActorDamaged, Evasion, EnemyCollapses, ItemUsed, Escape };

// What the battle rules show and how they pass time: the four lines of the battle message
// window, the battle waits, sounds, animations and the screen shake. The battle scene runs frames
// for the waits; the battle simulator records the lines and lets no time pass.
class TBattleStage {
public:
    static constexpr int kLines = 4;

    virtual ~TBattleStage() = default;
    // Empties the four lines (and places the window).
    virtual void ResetMessages() = 0;
    virtual void SetLine(int line, const std::string& text) = 0;
    // Empties the lines from `from` to the last.
    virtual void ClearLines(int from) = 0;
    // A battle wait: up to `most` frames, from `least` on shortened by the decision keys.
    virtual void Wait(int least, int most) = 0;
    virtual void PlaySound(BattleSound sound) = 0;
    virtual void PlaySound(const TLcfSound& sound) = 0;
    // Starts a battle animation on the troop's animation player (targets as TLcfgMonster's).
    virtual void PlayAnimation(int32_t animation, int32_t target) = 0;
    // Runs frames until the animation is over.
    virtual void WaitForAnimation() = 0;
    virtual void ShakeScreen(int strength, int speed, int frames) = 0;
    // Adds the lines to the message pool (the victory and defeat texts; level-ups are already
    // there) and shows the pool in the message window until the player has paged through it;
    // an empty line ends a page early.
    virtual void ShowMessages(const std::vector<std::string>& lines) = 0;
};
