// Steps, jumps, passability and the per-frame update of a character.
#include "runtime/state/LGD_Character.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/database/LD_ChipSet.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"

namespace {
// A difference of two coordinates brought into -1 .. 1 across the map's edge.
int32_t nearDifference(int32_t difference, int32_t size)
{
    // One correction is enough only because callers pass neighbouring tiles: from x 19 to x 0 on a
    // map 20 wide, -19 + 20 gives 1, a step to the right.
    if (difference < -1) {
        difference += size;
    } else if (difference > 1) {
        difference -= size;
    }
    return difference;
}
} // namespace

int32_t TLcfgCharacter::OffsetX(int32_t direction)
{
    switch (direction) {
    case CharacterDirection::Right:
    case CharacterDirection::UpRight:
    case CharacterDirection::DownRight:
        return 1;
    case CharacterDirection::Left:
    case CharacterDirection::DownLeft:
    case CharacterDirection::UpLeft:
        return -1;
    default:
        return 0;
    }
}

// Y grows downwards, so the upward directions give -1.
int32_t TLcfgCharacter::OffsetY(int32_t direction)
{
    switch (direction) {
    case CharacterDirection::Up:
    case CharacterDirection::UpRight:
    case CharacterDirection::UpLeft:
        return -1;
    case CharacterDirection::Down:
    case CharacterDirection::DownRight:
    case CharacterDirection::DownLeft:
        return 1;
    default:
        return 0;
    }
}

// Bits are 0 down, 1 left, 2 right and 3 up, as seen from the first tile. Swapping the tiles gives
// the side by which the second one is entered: a step right leaves by bit 2 and enters by bit 1. A
// diagonal or zero difference has no single side and gives 4.
int32_t TLcfgCharacter::DirectionBit(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const
{
    const int32_t dx = nearDifference(toX - fromX, m_map != nullptr ? m_map->Width() : 0);
    const int32_t dy = nearDifference(toY - fromY, m_map != nullptr ? m_map->Height() : 0);
    if ((dx != 0) == (dy != 0)) {
        return 4;
    }
    if (dy > 0) {
        return 0;
    }
    if (dy < 0) {
        return 3;
    }
    return dx > 0 ? 2 : 1;
}

// The result can differ when the two characters are swapped, since tileBlocks describes this one
// alone. OverlapForbidden counts only between numbers above 0, so character 0 is judged by layer.
bool TLcfgCharacter::CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const
{
    if (Active == 0 || other.Active == 0 || Flying != 0 || other.Flying != 0 || Through != 0 || other.Through != 0) {
        return false;
    }
    if (Number > 0 && other.Number > 0 && (OverlapForbidden != 0 || other.OverlapForbidden != 0)) {
        return true;
    }
    return Layer == other.Layer || (tileBlocks && other.Layer == 1);
}

// Tests in turn the map bounds, leaving the source tile, the characters on the target and entering
// the target. Through skips everything but the bounds. The call can change other characters,
// because characterBlocks updates those it finds on the target.
bool TLcfgCharacter::CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (m_map == nullptr || !m_map->InMap(toX, toY)) {
        return false;
    }
    if (Through != 0) {
        return true;
    }
    bool tileBlocks = false;
    if (hasSource) {
        fromX = m_map->WrapX(fromX);
        fromY = m_map->WrapY(fromY);
        const int32_t bit = DirectionBit(fromX, fromY, toX, toY);
        if (Layer == 0 && SpriteName.empty()) {
            // A tile character in layer 0 also blocks layer 1 when its own tile lacks the bit of
            // this direction; for a step right that is mask 1 << 2 = 4.
            tileBlocks = (m_map->UpperFlags(10000 + SpriteIndex) & (1 << bit)) == 0;
        }
        if (!m_map->TilePassable(fromX, fromY, Number, bit)) {
            return false;
        }
    }
    toX = m_map->WrapX(toX);
    toY = m_map->WrapY(toY);
    if (characterBlocks(toX, toY, tileBlocks)) {
        return false;
    }
    // The arguments are swapped to test the target's side facing the source; a jump comes from
    // above and tests bit 4.
    return m_map->TilePassable(toX, toY, Number, hasSource ? DirectionBit(toX, toY, fromX, fromY) : 4);
}

// Needs a map, which CanMove has checked. The position is compared again after Update because the
// other character may have left. Two characters walking at each other don't recurse endlessly:
// Update sets UpdatedThisFrame before it acts, so the nested call returns at once.
bool TLcfgCharacter::characterBlocks(int32_t x, int32_t y, bool tileBlocks) const
{
    const int32_t count = m_map->CharacterCount();
    for (int32_t i = 0; i < count; ++i) {
        TLcfgCharacter* other = m_map->CharacterAt(i);
        if (other == nullptr || other == this || other->X != x || other->Y != y) {
            continue;
        }
        other->Update();
        if (other->X == x && other->Y == y && CollidesWith(*other, tileBlocks)) {
            return true;
        }
    }
    return false;
}

// Direction and facing change even if the way is blocked, so callers tell success by RemainingStep
// being above 0. X and Y take the target at once, which reserves that tile for the whole step;
// RemainingStep then only tells how far the drawn figure lags behind.
void TLcfgCharacter::MoveStep(int32_t direction)
{
    if (RemainingStep > 0) {
        return;
    }
    Direction = static_cast<uint8_t>(direction);
    UpdateFacing();
    const int32_t dx = OffsetX(direction), dy = OffsetY(direction);
    if (direction < 0 || direction > 7 || m_map == nullptr) {
        RemainingStep = kTile;
        return;
    }
    bool possible = false;
    if (direction < 4) {
        possible = CanMove(true, X, Y, X + dx, Y + dy);
    } else {
        // A diagonal needs one open way round the corner, made of two straight steps. Going
        // up-right from (5,5) this is by (5,4) or by (6,5), and the corner tile must be free of
        // blocking characters too.
        possible = (CanMove(true, X, Y, X, Y + dy) && CanMove(true, X, Y + dy, X + dx, Y + dy)) ||
                   (CanMove(true, X, Y, X + dx, Y) && CanMove(true, X + dx, Y, X + dx, Y + dy));
    }
    if (possible) {
        X = m_map->WrapX(X + dx);
        Y = m_map->WrapY(Y + dy);
        RemainingStep = kTile;
    }
}

// A jump to the character's own tile skips the passability test and keeps Facing. A refused jump
// leaves RemainingStep at 0, which the route code relies on to notice it.
void TLcfgCharacter::Jump(int32_t targetX, int32_t targetY)
{
    FaceToward(targetX, targetY);
    if (targetX != X || targetY != Y) {
        if (FacingLocked == 0) {
            Facing = Direction;
        }
        if (!CanMove(false, X, Y, targetX, targetY)) {
            return;
        }
    }
    const int32_t wrappedX = m_map != nullptr ? m_map->WrapX(targetX) : targetX;
    const int32_t wrappedY = m_map != nullptr ? m_map->WrapY(targetY) : targetY;
    // The start is shifted by the same amount as the landing, so the flight stays one unbroken
    // line. On a looping map 20 wide, a jump from 18 to 21 lands on 1 and starts at 1 + 18 - 21 =
    // -2, still 3 tiles.
    JumpStartX = wrappedX + X - targetX;
    JumpStartY = wrappedY + Y - targetY;
    Jumping = 1;
    RemainingStep = kTile;
    X = wrappedX;
    Y = wrappedY;
}

void TLcfgCharacter::AdvanceStep(int32_t amount)
{
    RemainingStep -= amount;
    // Amounts need not divide 256: jumping at 12 per frame leaves 4 after 21 frames, and the 22nd
    // would go below zero.
    if (RemainingStep <= 0) {
        RemainingStep = 0;
        Jumping = 0;
        // When the last command was a step or jump, the forced route ends on arrival and not when
        // the step began.
        if (ForcedRouteActive != 0 && ForcedRouteIndex >= ForcedRoute.Count()) {
            ForcedRouteDone = 1;
            ForcedRouteIndex = 0;
            if (ForcedRoute.Repeat == 0) {
                EndForcedRoute();
            }
        }
    }
    // Held at 0 during travel, so that waiting starts at arrival and UpdateAnimation can tell
    // moving from standing.
    StopCount = 0;
}

// Runs at most once until UpdatedThisFrame is cleared again, even if characterBlocks calls it
// early. UpdateIdle gets its turn only between steps; a step it starts is advanced in this same
// frame, because RemainingStep is tested again below.
void TLcfgCharacter::Update()
{
    if (Active == 0 || UpdatedThisFrame != 0) {
        return;
    }
    UpdatedThisFrame = 1;
    if (RemainingStep == 0) {
        UpdateIdle();
    }
    if (FlashFrames > 0) {
        --FlashFrames;
    }
    // Dividing by the frames left fades evenly to zero: level 30 over 3 frames goes 20, 10, 0. The
    // counter must drop first for this to work.
    FlashLevel -= FlashLevel / (FlashFrames + 1);
    if (RemainingStep > 0) {
        const int32_t speed = SpeedIndex(MoveSpeed);
        AdvanceStep(Jumping != 0 ? kJumpSpeed[speed] : kStepSpeed[speed]);
    } else {
        const MapServices* services = m_map != nullptr ? &m_map->Services() : nullptr;
        const bool eventRunning = services != nullptr && services->InterpreterRunning();
        const bool mayMove = services == nullptr || !eventRunning || services->MessageAllowsMovement();
        // A count of 0 is raised even when movement is held up, since 0 would make a halted
        // character animate as if walking.
        if (ForcedRouteActive != 0 || (Paused == 0 && mayMove) || StopCount == 0) {
            ++StopCount;
        }
    }
    UpdateAnimation();
}

// StopCount 0 selects the moving rate, anything above it the standing rate. Types 1 and 3 go on
// counting while standing and so walk on the spot; type 5 turns Facing and returns before
// AnimStopped is looked at.
void TLcfgCharacter::UpdateAnimation()
{
    const int32_t speed = SpeedIndex(MoveSpeed);
    const int32_t moving = kMovingAnimation[speed];
    const int32_t standing = kStandingAnimation[speed];
    switch (AnimationType) {
    case 0:
    case 2:
        // A standing character comes to rest on a middle pattern.
        if (Jumping == 0 && !(StopCount > 0 && (AnimFrame & 1) != 0 && AnimCount >= moving - 1)) {
            ++AnimCount;
        }
        break;
    case 1:
    case 3:
        if (Jumping == 0) {
            ++AnimCount;
        }
        break;
    case 5:
        ++AnimCount;
        if (AnimCount >= kSpinAnimation[speed]) {
            Facing = static_cast<uint8_t>((Facing + 1) % 4);
            AnimCount = 0;
        }
        return;
    default:
        return;
    }
    if ((StopCount == 0 && AnimCount >= moving) || (StopCount > 0 && AnimCount >= standing)) {
        AnimFrame = (AnimFrame + 1) % 4;
        AnimCount = 0;
    }
    if (Jumping != 0 || AnimStopped != 0) {
        AnimFrame = 1;
        AnimCount = 0;
    }
}

// On a diagonal the sprite keeps its facing if that is one of the two directions involved, and
// otherwise flips to the opposite: up-right turns Down into Up and Left into Right.
void TLcfgCharacter::UpdateFacing()
{
    if (FacingLocked != 0) {
        return;
    }
    using namespace CharacterDirection;
    switch (Direction) {
    case Up:
    case Right:
    case Down:
    case Left:
        Facing = Direction;
        break;
    case UpRight:
        Facing = Facing == Down ? Up : Facing == Left ? Right : Facing;
        break;
    case DownRight:
        Facing = Facing == Up ? Down : Facing == Left ? Right : Facing;
        break;
    case DownLeft:
        Facing = Facing == Up ? Down : Facing == Right ? Left : Facing;
        break;
    case UpLeft:
        Facing = Facing == Right ? Left : Facing == Down ? Up : Facing;
        break;
    default:
        break;
    }
}

// Stores the coordinates as given, without wrapping or a passability test, and drops any step
// under way.
void TLcfgCharacter::SetPosition(int32_t mapId, int32_t x, int32_t y)
{
    MapId = mapId;
    X = x;
    Y = y;
    RemainingStep = 0;
}

void TLcfgCharacter::StartFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames)
{
    FlashRed = red;
    FlashGreen = green;
    FlashBlue = blue;
    FlashLevel = level;
    FlashFrames = frames;
}

void TLcfgCharacter::SetHidden(bool hidden)
{
    // Hiding and showing both put Through back to what the last route command chose.
    Hidden = hidden;
    Through = RouteThrough;
}

// ---- directions ----

namespace {
// Quarter turns count modulo 4, which a diagonal doesn't fit, so the sprite's facing stands in for
// it.
uint8_t straight(const TLcfgCharacter& c)
{
    return c.Direction < 4 ? c.Direction : c.Facing;
}
} // namespace

// Directions run clockwise, so +3 is one turn back: Up 0 becomes Left 3. The turn and face methods
// set Direction alone; showing it in Facing is left to the caller.
void TLcfgCharacter::TurnLeft()
{
    Direction = static_cast<uint8_t>((straight(*this) + 3) % 4);
}

void TLcfgCharacter::TurnRight()
{
    Direction = static_cast<uint8_t>((straight(*this) + 1) % 4);
}

void TLcfgCharacter::TurnAround()
{
    Direction = static_cast<uint8_t>((straight(*this) + 2) % 4);
}

void TLcfgCharacter::TurnRandom90()
{
    if (m_map != nullptr && m_map->Services().Random(2) == 0) {
        TurnRight();
    } else {
        TurnLeft();
    }
}

void TLcfgCharacter::FaceRandom()
{
    // The number is used directly as a straight direction, so it has to lie within 0 to 3.
    Direction = static_cast<uint8_t>(m_map != nullptr ? m_map->Services().Random(4) : 0);
}

// On a looping map the nearest copy of the target counts: from x 1 on width 20, a target at 18
// moves to -2 and lies to the left. Equal distances go to the vertical axis, and the character's
// own tile gives Down.
void TLcfgCharacter::FaceToward(int32_t tx, int32_t ty)
{
    if (m_map != nullptr) {
        if (m_map->LoopsX()) {
            const int32_t w = m_map->Width();
            if (std::abs(X - (tx + w)) < std::abs(tx - X)) {
                tx += w;
            }
            if (std::abs(X - (tx - w)) < std::abs(tx - X)) {
                tx -= w;
            }
        }
        if (m_map->LoopsY()) {
            const int32_t h = m_map->Height();
            if (std::abs(Y - (ty + h)) < std::abs(ty - Y)) {
                ty += h;
            }
            if (std::abs(Y - (ty - h)) < std::abs(ty - Y)) {
                ty -= h;
            }
        }
    }
    if (std::abs(Y - ty) < std::abs(X - tx)) {
        Direction = tx < X ? CharacterDirection::Left : CharacterDirection::Right;
    } else {
        Direction = ty < Y ? CharacterDirection::Up : CharacterDirection::Down;
    }
}

void TLcfgCharacter::FaceHero()
{
    if (m_map != nullptr && m_map->Party() != nullptr) {
        FaceToward(m_map->Party()->X, m_map->Party()->Y);
    }
}

// With no party to face, this simply turns the current direction round.
void TLcfgCharacter::FaceAwayFromHero()
{
    FaceHero();
    TurnAround();
}

// ---- screen position ----

int32_t TLcfgCharacter::ScreenX() const
{
    // ScrollX has 256 units per tile, a pixel 16, and the added 8 gives the middle of the tile.
    const int32_t scroll = m_map != nullptr ? m_map->ScrollX / 16 : 0;
    const int32_t b = RemainingStep;
    int32_t x = X * 16 - scroll + 8;
    if (b > 0) {
        if (Jumping != 0) {
            // Weights start and landing by the sub-steps left: with X 1, JumpStartX -2 and 128
            // left, the sum is -128, or -8 pixels, halfway between them.
            x = ((256 - b) * X + b * JumpStartX) / 16 - scroll + 8;
        } else if (Direction == 1 || Direction == 4 || Direction == 5) {
            // Rounding up here and down for leftward steps cuts both to the same side: with 8
            // left, a step right shifts by 1 pixel and a step left by 0.
            x -= (b + 15) / 16;
        } else if (Direction == 3 || Direction == 6 || Direction == 7) {
            x += b / 16;
        }
    }
    // Draw adds copies only to the right and below, so the first position must be brought to the
    // low end. A size of 0 would keep these loops from ending.
    if (m_map != nullptr && m_map->LoopsX() && m_map->Width() > 0) {
        const int32_t size = m_map->Width() * 16;
        while (x < -8) {
            x += size;
        }
        while (x >= size + 8) {
            x -= size;
        }
    }
    return x;
}

int32_t TLcfgCharacter::ScreenY() const
{
    const int32_t scroll = m_map != nullptr ? m_map->ScrollY / 16 : 0;
    const int32_t b = RemainingStep;
    int32_t y = Y * 16 - scroll + 16;
    if (b > 0) {
        if (Jumping != 0) {
            y = ((256 - b) * Y + b * JumpStartY) / 16 - scroll + 16;
        } else if (Direction == 0 || Direction == 4 || Direction == 7) {
            y += b / 16;
        } else if (Direction == 2 || Direction == 5 || Direction == 6) {
            y -= (b + 15) / 16;
        }
    }
    if (m_map != nullptr && m_map->LoopsY() && m_map->Height() > 0) {
        const int32_t size = m_map->Height() * 16;
        while (y < 0) {
            y += size;
        }
        while (y >= size) {
            y -= size;
        }
    }
    return y;
}

// A parabola over the step: 0 at 256 and 0 left, 12 at 64 and 16 pixels at 128.
int32_t TLcfgCharacter::JumpHeight() const
{
    if (Jumping == 0) {
        return 0;
    }
    const int32_t a = std::abs(RemainingStep - 128);
    return 16 - a * a / 1024;
}

int32_t TLcfgCharacter::TerrainId() const
{
    return m_map != nullptr ? m_map->TerrainAt(X, Y) : 0;
}

// Uses the tile in X and Y, so a walking figure takes the depth of its target tile from the first
// frame of the step.
int32_t TLcfgCharacter::BushDepth() const
{
    if (Jumping != 0 || Flying != 0 || Layer != 1 || m_map == nullptr || m_map->DataBase() == nullptr) {
        return 0;
    }
    const TLcfGroundItem* terrain = m_map->DataBase()->Ground.Find(TerrainId());
    return terrain != nullptr ? terrain->BushDepth : 0;
}

bool TLcfgCharacter::IsNearScreen() const
{
    const int32_t x = ScreenX(), y = ScreenY();
    return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

// Both must have arrived, since X and Y already name the target while a step is under way.
bool TLcfgCharacter::SharesTileWith(const TLcfgCharacter& other) const
{
    return X == other.X && Y == other.Y && RemainingStep == 0 && other.RemainingStep == 0;
}
