#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"

// One shop message set: eleven texts (chunks 41-51, 54-64 or 67-77 of the vocabulary).
struct TLcfVocabularyShop {
    enum Text { Greeting, GreetingAgain, BuyCommand, SellCommand, LeaveCommand };
    static constexpr int kTextCount = 11;
    // Greeting ... LeaveCommand, then the six buy and sell prompts and confirmations in order.
    std::array<std::string, kTextCount> Texts;
};

// One inn message set: five texts (chunks 80-84 or 85-89).
struct TLcfVocabularyInn {
    static constexpr int kTextCount = 5;
    std::array<std::string, kTextCount> Texts;
};

// Every text the runtime shows. Texts are written even when empty.
class TLcfVocabulary : public TCatalogBaseItem {
public:
    // Chunk ids of the single texts (Texts is indexed by them).
    enum Id {
        EnemyAppears = 1,
        FirstStrike,
        EscapeSuccess,
        EscapeFailure,
        Victory,
        Defeat,
        ExpGained,
        MoneyPrefix,
        MoneySuffix,
        ItemFound,
        NormalAttack,
        CriticalOnEnemy,
        CriticalOnActor,
        EnemyDefends,
        EnemyObserves,
        EnemyCharges,
        EnemySelfDestruct,
        EnemyEscapes,
        EnemyTransforms,
        EnemyDamaged,
        EnemyUndamaged,
        ActorDamaged,
        ActorUndamaged,
        SkillFailure0,
        SkillFailure1,
        SkillFailure2,
        SkillFailure3,
        ItemUsed,
        Recovery,
        ParameterRaised,
        ParameterLowered,
        AbsorbFromEnemy,
        AbsorbFromActor,
        ResistanceRaised,
        ResistanceLowered,
        LevelUp,
        SkillLearned,
        Possessed = 92,
        Equipped = 93,
        MoneyUnit = 95,
        FightCommand = 101,
        AutoCommand,
        EscapeCommand,
        AttackCommand,
        DefendCommand,
        ItemCommand,
        SkillCommand,
        EquipCommand,
        SaveCommand = 110,
        EndGameCommand = 112,
        NewGame = 114,
        Continue = 115,
        Quit = 117,
        LevelLong = 123,
        HpLong,
        SpLong,
        NormalStatus,
        ExpShort,
        LevelShort,
        HpShort,
        SpShort,
        SpCost,
        Attack,
        Defence,
        Intelligence,
        Agility,
        WeaponSlot,
        ShieldSlot,
        ArmourSlot,
        HelmetSlot,
        AccessorySlot,
        SavePrompt = 146,
        LoadPrompt,
        SlotLabel,
        EndGameQuestion = 151,
        Yes,
        No,
    };
    static constexpr int kLastId = 153;

    TLcfVocabulary() { TLcfVocabulary::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 153; }
    void Clear() override;

    const std::string& Text(Id id) const { return Texts[id]; }
    // Shop message set of a shop's message style 0-2; null for other styles.
    const TLcfVocabularyShop* ShopSet(int32_t style) const;
    // Inn message set of style 0-1; null for other styles.
    const TLcfVocabularyInn* InnSet(int32_t style) const;

    std::array<std::string, kLastId + 1> Texts; // by chunk id; unused ids stay empty
    std::array<TLcfVocabularyShop, 3> Shops;
    std::array<TLcfVocabularyInn, 2> Inns;
};
