#pragma once

#include <cstdint>

#include "runtime/state/LGD_Character.h"

class TLcfgShip;

// The player character on the field: walks by the input, scrolls and pans the view, starts the
// touch and action-key events, counts steps toward encounters, calls the menu and boards and
// leaves the vehicles. Number 0.
class TLcfgParty : public TLcfgCharacter {
public:
    static constexpr int32_t kPanX = 2304; // 9 tiles from the view's left edge
    static constexpr int32_t kPanY = 1792; // 7 tiles from its top edge
    // Pan step per frame by speed 1-6.
    static constexpr std::array<int32_t, 7> kPanSpeed = {4, 4, 8, 16, 32, 64, 128};

    TLcfgParty();

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 132; }
    void Clear() override;
    // Stores the save counts of the map file and the database first.
    void SaveToStream(TCatalogWriter& stream) override;

    bool CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const override;
    bool CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void MoveStep(int32_t direction) override;
    void AdvanceStep(int32_t amount) override;
    void UpdateIdle() override;
    void SetSprite(const std::string& name, int32_t index) override;
    void SetPosition(int32_t mapId, int32_t x, int32_t y) override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    void RefreshSprite();
    void ResetPattern();
    bool BoardOrLeave();
    void ForceLeave();
    void StartPan(int32_t direction, int32_t tiles, int32_t speed);
    void ResetPan(int32_t speed);
    int32_t PanFramesLeft() const;
    void SetPanX(int32_t value);
    void SetPanY(int32_t value);
    // The vehicle being ridden or boarded, or null.
    TLcfgShip* RiddenVehicle() const;
    // Boarding, leaving, or the airship rising or landing: the interpreter waits meanwhile.
    bool InVehicleTransition() const;

    uint8_t Boarding = 0;          // 101
    uint8_t Aboard = 0;            // 102
    int32_t VehicleType = 0;       // 103: 0 none, 1 boat, 2 ship, 3 airship
    uint8_t Leaving = 0;           // 104
    int32_t SavedSpeed = 4;        // 105
    uint8_t MenuRequested = 0;     // 108
    uint8_t CameraFollows = 1;     // 111
    int32_t PanX = kPanX;          // 112
    int32_t PanY = kPanY;          // 113
    int32_t PanTargetX = kPanX;    // 114
    int32_t PanTargetY = kPanY;    // 115
    int32_t PanSpeed = 16;         // 121
    int32_t EncounterCounter = 0;  // 124
    uint8_t EncounterPending = 0;  // 125
    int32_t MapSaveCount = 0;      // 131
    int32_t DatabaseSaveCount = 0; // 132

protected:
    // After its chunks the map of the saved position is loaded (map state reset).
    void Loaded() override;

private:
    // Events of the given triggers on a tile start; true when one did.
    bool startEventsAt(int32_t x, int32_t y, int32_t firstTrigger, int32_t lastTrigger, bool layerOne, bool byAction);
    // Touch and action-key events, from the player character's side.
    void startEventsHere(bool touch, bool action);
    void startEventsInFront(bool touch, bool action, bool reachOverCounters);
    void rollEncounter();
    void startEncounter();
    void updateAirship();
    bool airshipBusy() const;
};
