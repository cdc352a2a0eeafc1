#pragma once

#include <cstdint>

// The action a battler chose for the current battle turn. Not saved.
class TLcfgUnitActItem {
public:
    enum Kind : uint8_t { Basic, UseSkill, Transform, UseItem, Nothing, Automatic };
    // Sub-kinds of Basic (actors use Attack and Defend only).
    enum SubKind : uint8_t { Attack, DoubleAttack, Defend, Observe, Charge, SelfDestruct, Escape };
    // Whom the action is aimed at, whichever side acts.
    enum Target : uint8_t { NoTarget, OneMember, WholeParty, OneEnemy, WholeTroop };

    // Back to the reset values: kind Nothing, no target.
    void Reset();

    bool IsAttack() const { return ActionKind == Basic && ActionSubKind == Attack; }
    bool IsDefending() const { return ActionKind == Basic && ActionSubKind == Defend; }

    uint8_t ActionKind = Nothing;
    uint8_t ActionSubKind = Attack;
    int32_t Skill = 0;
    int32_t TransformInto = 0; // an enemy id
    int32_t Item = 0;
    int32_t SkillWindowTop = 0; // remembered top row of the skill window
    int32_t SwitchOn = 0;       // 0 = none
    int32_t SwitchOff = 0;
    uint8_t TargetKind = NoTarget;
    int32_t TargetIndex = 0; // party position (OneMember) or enemy position (OneEnemy)
};
