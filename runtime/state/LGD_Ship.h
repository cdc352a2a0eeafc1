#pragma once

#include <cstdint>
#include <string>

#include "runtime/state/LGD_Character.h"

// A vehicle: boat (kind 1), ship (2) or airship (3), each with its own passability; the airship
// rises and lands. Numbered by kind.
class TLcfgShip : public TLcfgCharacter {
public:
    static constexpr int32_t kBoat = 1, kShip = 2, kAirship = 3;
    static constexpr int32_t kAltitudeStep = 8;

    explicit TLcfgShip(int32_t kind);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 112; }
    // Map and position from the map tree's start positions of this vehicle, facing left.
    void Clear() override;

    bool IsNearScreen() const override;
    bool CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const override;
    bool CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) override;
    void UpdateAnimation() override;
    void UpdateIdle() override;
    void Draw(TVelinBoard& board) override;

    // The sprite from the override or else the database's vehicle sprite.
    void RefreshSprite();
    // The vehicle sprite command: an override equal to the database's sprite clears itself.
    void SetVehicleSprite(const std::string& name, int32_t index);
    // The start position of the map tree for this kind (when connected to one).
    void PlaceAtStart();
    // Copies the player character's place and movement while ridden.
    void FollowParty(const TLcfgCharacter& party);
    // The height of a flying airship in 1/16 pixel (0 .. 256).
    int32_t Altitude() const;

    int32_t VehicleKind;             // 101
    int32_t Ascent = 0;              // 106
    int32_t Descent = 0;             // 107
    std::string SpriteOverrideName;  // 111
    int32_t SpriteOverrideIndex = 0; // 112

protected:
    void Loaded() override { RefreshSprite(); }
};
