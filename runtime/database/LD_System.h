#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Sound.h"

// One member of the battle-test party.
class TLcfTestPlayerItem : public TCatalogItem {
public:
    explicit TLcfTestPlayerItem(int32_t number) : TCatalogItem(number) { TLcfTestPlayerItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 15; }
    void Clear() override;

    // Equipment item number by slot 0-4 (weapon, shield, armour, helmet, accessory); 0 outside.
    int32_t Equipment(int32_t slot) const;

    int32_t Actor = 1;
    int32_t Level = 1;
    // Held in 16 bits: only the low 16 bits of each chunk value are kept.
    std::array<int16_t, 5> Equip{};
};

class TLcfTestPlayer : public TCatalogList<TLcfTestPlayerItem> {};

// The system settings of the game.
class TLcfSystem : public TCatalogBaseItem {
public:
    TLcfSystem() { TLcfSystem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 91; }
    void Clear() override;

    // Actor number of starting party member index (0-based); 0 outside the party.
    int32_t PartyMember(int32_t index) const;

    // Indices of the music, sound and transition settings.
    enum Music { TitleMusic, BattleMusic, VictoryMusic, InnMusic, BoatMusic, ShipMusic, AirshipMusic, GameOverMusic };
    enum Sound {
        CursorSound,
        DecisionSound,
        CancelSound,
        BuzzerSound,
        BattleStartSound,
        EscapeSound,
        EnemyAttackSound,
        EnemyDamagedSound,
        ActorDamagedSound,
        EvasionSound,
        EnemyDefeatedSound,
        ItemUseSound
    };
    enum Transition { TeleportErase, TeleportShow, BattleStartErase, BattleStartShow, BattleEndErase, BattleEndShow };
    static constexpr int kMusicCount = 8;
    static constexpr int kSoundCount = 12;
    static constexpr int kTransitionCount = 6;
    // The transition value that leaves the picture as it is.
    static constexpr uint8_t kNoTransition = 20;

    std::array<std::string, 3> VehicleSheet; // boat, ship, airship (folder "CharSet")
    std::array<int32_t, 3> VehicleIndex{};
    std::string TitlePicture;    // folder "Title"
    std::string GameOverPicture; // folder "GameOver"
    std::string SystemGraphic;   // folder "System"
    int32_t PartySize = 1;
    std::vector<int16_t> Party; // actor numbers, PartySize of them
    std::array<TLcfMusic, kMusicCount> MusicSettings;
    std::array<TLcfSound, kSoundCount> SoundSettings;
    std::array<uint8_t, kTransitionCount> Transitions{};
    int32_t WindowTiled = 0; // 0 stretched background, otherwise tiled
    int32_t MinchoFont = 0;  // 0 gothic message font, otherwise mincho
    int32_t Unused81 = 1;
    uint8_t Unused82 = 1;
    std::string BattleTestBackdrop; // folder "Backdrop"
    TLcfTestPlayer BattleTestParty;
    int32_t SaveCount = 0; // compared with saved games, never changed here
};
