#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_MoveRoute.h"

class TLcfgMap;
class TVelinBoard;

// Directions of movement: the four straight ones are also the facings a sprite shows.
namespace CharacterDirection {
constexpr uint8_t Up = 0, Right = 1, Down = 2, Left = 3, UpRight = 4, DownRight = 5, DownLeft = 6, UpLeft = 7;
} // namespace CharacterDirection

// Everything that stands and walks on the field map: map events, the player character and the
// vehicles. Positions are tiles; a step or jump is travelled in 256 sub-steps.
//
// A character is one saved record. Its number is the event id for map events, 0 for the player
// character and 1-3 for the vehicles.
class TLcfgCharacter : public TCatalogItem {
public:
    // Frames to wait between autonomous moves, by frequency 1-8 (index 0 unused).
    static constexpr std::array<int32_t, 9> kFrequencyWait = {256, 256, 128, 64, 32, 16, 8, 4, 0};
    // Frames per walking pattern by speed 1-6, while moving and while standing.
    static constexpr std::array<int32_t, 7> kMovingAnimation = {12, 12, 10, 8, 6, 5, 4};
    static constexpr std::array<int32_t, 7> kStandingAnimation = {16, 16, 12, 10, 8, 7, 6};
    // Frames per quarter turn of the spinning animation, by speed.
    static constexpr std::array<int32_t, 7> kSpinAnimation = {24, 24, 16, 12, 8, 6, 4};
    // Sub-steps travelled per frame by speed, stepping and jumping.
    static constexpr std::array<int32_t, 7> kStepSpeed = {4, 4, 8, 16, 32, 64, 128};
    static constexpr std::array<int32_t, 7> kJumpSpeed = {8, 8, 12, 16, 24, 32, 64};
    static constexpr int32_t kTile = 256;

    // The character references of commands.
    static constexpr int32_t kPartyId = 10001, kBoatId = 10002, kShipId = 10003, kAirshipId = 10004,
                             kThisEventId = 10005;

    explicit TLcfgCharacter(int32_t number);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 85; }
    void Clear() override;

    // The map state this character walks on (set by whoever owns the character).
    void SetMapState(TLcfgMap* map) { m_map = map; }
    TLcfgMap* MapState() const { return m_map; }

    // The tile a step in a direction leads to, as offsets -1 ... 1 (0 for a value that is no
    // direction).
    static int32_t OffsetX(int32_t direction);
    static int32_t OffsetY(int32_t direction);

    // Frequency wait of a frequency (clamped to 1-8).
    static int32_t FrequencyWait(int32_t frequency);
    static int32_t SpeedIndex(int32_t speed);

    // --- behaviour (see the field's movement rules) -------------------------------------------
    virtual bool IsNearScreen() const;
    virtual bool CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const;
    // A step from (fromX, fromY) to the neighbouring tile; hasSource false for a jump's landing.
    virtual bool CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
    virtual void MoveStep(int32_t direction);
    virtual void AdvanceStep(int32_t amount);
    virtual void UpdateAnimation();
    virtual void UpdateIdle() = 0;
    virtual void UpdateFacing();
    virtual void SetSprite(const std::string& name, int32_t index);
    virtual void SetPosition(int32_t mapId, int32_t x, int32_t y);
    virtual void Update();
    virtual void Draw(TVelinBoard& board);

    void StartFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames);
    void ForceMoveRoute(const TLcfMoveRoute& route, int32_t frequency);
    void EndForcedRoute();
    void SetHidden(bool hidden);
    // Runs route commands from index (which the caller keeps) while the character may act.
    void RunMoveRoute(const TLcfMoveRoute& route, int32_t& index, bool forced);
    void Jump(int32_t targetX, int32_t targetY);

    void TurnLeft();
    void TurnRight();
    void TurnAround();
    void TurnRandom90();
    void FaceRandom();
    void FaceToward(int32_t targetX, int32_t targetY);
    void FaceHero();
    void FaceAwayFromHero();

    int32_t ScreenX() const;
    int32_t ScreenY() const;
    int32_t JumpHeight() const;
    int32_t BushDepth() const;
    int32_t TerrainId() const;
    bool SharesTileWith(const TLcfgCharacter& other) const;
    bool Moving() const { return RemainingStep > 0; }
    // The passability bit a step between two neighbouring tiles tests (4: no single direction).
    int32_t DirectionBit(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const;

    // Saved fields, with their chunk ids.
    uint8_t Active = 1;            // 1
    int32_t MapId = 0;             // 11, always
    int32_t X = 0;                 // 12, always
    int32_t Y = 0;                 // 13, always
    uint8_t Direction = 2;         // 21, always
    uint8_t Facing = 2;            // 22, always
    int32_t AnimFrame = 1;         // 23
    int32_t Transparency = 0;      // 24
    int32_t RemainingStep = 0;     // 31
    int32_t MoveFrequency = 2;     // 32
    uint8_t Layer = 1;             // 33, always
    uint8_t OverlapForbidden = 0;  // 34
    uint8_t AnimationType = 0;     // 35, always
    uint8_t FacingLocked = 0;      // 36
    int32_t MoveSpeed = 3;         // 37, always
    TLcfMoveRoute ForcedRoute;     // 41
    uint8_t ForcedRouteActive = 0; // 42
    int32_t ForcedRouteIndex = 0;  // 43
    uint8_t ForcedRouteDone = 0;   // 44
    uint8_t Hidden = 0;            // 46
    uint8_t RouteThrough = 0;      // 47
    uint8_t AnimStopped = 0;       // 48
    uint8_t Through = 0;           // 51
    int32_t StopCount = 0;         // 52
    int32_t AnimCount = 0;         // 53
    int32_t MaxStopCount = 0;      // 54
    uint8_t Jumping = 0;           // 61
    int32_t JumpStartX = 0;        // 62
    int32_t JumpStartY = 0;        // 63
    uint8_t Paused = 0;            // 71
    uint8_t Flying = 0;            // 72
    std::string SpriteName;        // 73
    int32_t SpriteIndex = 0;       // 74
    uint8_t UpdatedThisFrame = 0;  // 75
    int32_t FlashRed = 100;        // 81
    int32_t FlashGreen = 100;      // 82
    int32_t FlashBlue = 100;       // 83
    double FlashLevel = 0;         // 84
    int32_t FlashFrames = 0;       // 85
    int32_t SavedFrequency = 2;    // not saved

protected:
    // Whether a character standing on the tile (updated first, so that one due to move this
    // frame leaves) collides with this one.
    bool characterBlocks(int32_t x, int32_t y, bool tileBlocks) const;
    // Draws the sprite or tile at a screen position (bottom centre); used for the looping copies.
    void drawAt(TVelinBoard& board, int32_t screenX, int32_t screenY, int32_t lift);
    // One command of a route; returns false when execution must stop (index reset by a switch).
    bool executeRouteCommand(const TLcfMoveRoute& route, int32_t& index);

    TLcfgMap* m_map = nullptr;
};
