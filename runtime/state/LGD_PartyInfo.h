#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/catalog/Catalog.h"

class TLcfgPlayerItem;
class TVelinSheet;

// What the party owns and counts: its members (up to four actors, leader first), the inventory
// (items in ascending id, at most 99 of each), the gold, the timer, and the counters of battles
// and steps. It keeps the face pictures of the four members ready for the windows; those are not
// saved, but reloaded after a load and whenever the party or a face changes.
//
// The saved arrays carry their own counts. A file whose arrays are shorter than their counts
// holds only what its arrays hold (the rules below read only that); the first change of the
// party or the inventory writes the counts anew.
class TLcfgPartyInfo : public TCatalogBaseItem {
public:
    static constexpr int32_t kMaxMembers = 4;
    static constexpr int32_t kMaxQuantity = 99;
    static constexpr int32_t kMaxGold = 999999;
    static constexpr int32_t kMaxTimerFrames = 359999;
    static constexpr int kFaceSize = 48;

    TLcfgPartyInfo();
    ~TLcfgPartyInfo() override;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 42; }
    // Empty inventory, gold, timer and counters; the fields only.
    void Clear() override;
    // A new game: Clear, then the database's initial party (actors the database lacks left out).
    void Reset();

    // ---- members ----
    int32_t Size() const;
    // The actor id at a party position (0 outside 0 .. Size - 1).
    int32_t MemberId(int32_t position) const;
    // The actor at a party position, null outside (or without actors).
    TLcfgPlayerItem* MemberAt(int32_t position) const;
    bool HasMember(int32_t actor) const;
    // Nothing when the party is full or holds the actor.
    void AddMember(int32_t actor);
    // The members behind move up one position; nothing when absent.
    void RemoveMember(int32_t actor);
    // The face of a party position from its actor's face (cleared for an empty position).
    void LoadFace(int32_t position);
    void LoadFaces();
    TVelinSheet& Face(int32_t position) { return *m_faces[static_cast<size_t>(position & 3)]; }

    // ---- inventory ----
    int32_t InventorySize() const;
    int32_t ItemIdAt(int32_t index) const;
    int32_t QuantityAt(int32_t index) const;
    int32_t Quantity(int32_t item) const;
    // Pieces worn by party members.
    int32_t EquippedCount(int32_t item) const;
    bool HasItem(int32_t item) const { return Quantity(item) > 0 || EquippedCount(item) > 0; }
    // Up to 99 pieces; a new item goes to its place in id order with no uses spent.
    void AddItems(int32_t item, int32_t n);
    // Down to 0 pieces (the item then leaves the list); the uses spent start again.
    void RemoveItems(int32_t item, int32_t n);
    // One use of an item with a number of uses; the last use takes a piece.
    void UseItem(int32_t item);
    int32_t UsesSpent(int32_t item) const;
    // Whether the item can be used in the current scene (menu or battle).
    bool CanUseItem(int32_t item) const;

    // ---- gold, within 0 .. 999999 ----
    void AddGold(int32_t n);
    void RemoveGold(int32_t n);

    // ---- timer ----
    // seconds * 60 + 59 frames, within 0 .. 359999.
    void SetTimer(int32_t seconds);
    void StartTimer(bool visible, bool inBattle);
    void StopTimer();
    int32_t TimerSeconds() const { return TimerFrames / 60; }
    // One frame of the timer: each whole second re-selects the map's event pages; at 0 seconds
    // the timer stops.
    void TickTimer();

    // ---- counters ----
    void CountBattle() { ++Battles; }
    void CountVictory() { ++Victories; }
    void CountDefeat() { ++Defeats; }
    void CountEscape() { ++Escapes; }
    void ResetTurns() { TurnCount = 0; }
    void CountTurn() { ++TurnCount; }
    void CountStep() { ++Steps; }
    // a = 0: the turn is b; else a turn of b, b + a, b + 2a, ...
    bool TurnMatches(int32_t a, int32_t b) const;

    // ---- the party as a whole ----
    // Sums over the members divided by their number; 1 when that is 0.
    int32_t AverageLevel() const;
    int32_t AverageAgility() const;
    // 100 - (HP share * 2 + SP share) * 100 / 3, in percent.
    int32_t Exhaustion() const;
    // Some member acts normally and is not left to automatic battle.
    bool AnyoneTakesCommands() const;

    // ---- the saved fields ----
    int32_t MemberCount = 0;             // 1
    std::vector<int16_t> Members;        // 2 actor ids, leader first
    int32_t InventoryCount = 0;          // 11
    std::vector<int16_t> ItemIds;        // 12 ascending
    std::vector<uint8_t> ItemQuantities; // 13 1 .. 99
    std::vector<uint8_t> ItemUses;       // 14 uses spent of one piece
    int32_t Gold = 0;                    // 21
    int32_t TimerFrames = 0;             // 23
    uint8_t TimerActive = 0;             // 24
    uint8_t TimerVisible = 0;            // 25
    uint8_t TimerInBattle = 0;           // 26
    int32_t Battles = 0;                 // 32
    int32_t Defeats = 0;                 // 33
    int32_t Escapes = 0;                 // 34
    int32_t Victories = 0;               // 35
    int32_t TurnCount = 0;               // 41
    int32_t Steps = 0;                   // 42

protected:
    // Faces and the player character's sprite follow the party read.
    void Loaded() override;

private:
    // The inventory position of an item, or -1.
    int32_t indexOf(int32_t item) const;
    // Writes the counts to what the arrays really hold, before a change.
    void normalizeMembers();
    void normalizeInventory();

    std::array<std::unique_ptr<TVelinSheet>, kMaxMembers> m_faces;
};
