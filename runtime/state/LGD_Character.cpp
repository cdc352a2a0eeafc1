/*
 * Holds the saved form, the starting values and two lookup helpers of a map character. Describe
 * ties each chunk id to one field and, for many fields, to a default value, while Clear puts the
 * fields into their starting state, which the constructor also relies on. The defaults given in
 * both places agree, so a change to one must be made in the other as well.
 */
#include "runtime/state/LGD_Character.h"

#include <algorithm>

TLcfgCharacter::TLcfgCharacter(int32_t number) : TCatalogItem(number)
{
    // The class name is spelled out because a virtual call made during construction does not reach
    // a derived class. A derived class must therefore set up its own fields.
    TLcfgCharacter::Clear();
}

void TLcfgCharacter::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    // Passed for the map id, the position and the move speed only; the other fields use the
    // describing call's own omission rule.
    constexpr TCatalogOmit kAlways = TCatalogOmit::Never;
    // The ids identify fields in saved data, so renumbering a case would make existing saves load
    // into the wrong field. A new field needs an id not used here.
    switch (id) {
    case 1:
        d.ByteDefault(Active, 1).Named("active");
        break;
    case 11:
        d.Int(MapId, 0, kAlways).Named("mapId");
        break;
    case 12:
        d.Int(X, 0, kAlways).Named("x");
        break;
    case 13:
        d.Int(Y, 0, kAlways).Named("y");
        break;
    case 21:
        d.Byte(Direction).Named("direction");
        break;
    case 22:
        d.Byte(Facing).Named("facing");
        break;
    case 23:
        d.Int(AnimFrame, 1).Named("animFrame");
        break;
    case 24:
        d.Int(Transparency, 0).Named("transparency");
        break;
    case 31:
        d.Int(RemainingStep, 0).Named("remainingStep");
        break;
    case 32:
        d.Int(MoveFrequency, 2).Named("moveFrequency");
        break;
    case 33:
        d.Byte(Layer).Named("layer");
        break;
    case 34:
        d.ByteDefault(OverlapForbidden, 0).Named("overlapForbidden");
        break;
    case 35:
        d.Byte(AnimationType).Named("animationType");
        break;
    case 36:
        d.ByteDefault(FacingLocked, 0).Named("facingLocked");
        break;
    case 37:
        d.Int(MoveSpeed, 3, kAlways).Named("moveSpeed");
        break;
    case 41:
        d.Object(ForcedRoute).Named("forcedRoute");
        break;
    case 42:
        d.ByteDefault(ForcedRouteActive, 0).Named("forcedRouteActive");
        break;
    case 43:
        d.Int(ForcedRouteIndex, 0).Named("forcedRouteIndex");
        break;
    case 44:
        d.ByteDefault(ForcedRouteDone, 0).Named("forcedRouteDone");
        break;
    case 46:
        d.ByteDefault(Hidden, 0).Named("hidden");
        break;
    case 47:
        d.ByteDefault(RouteThrough, 0).Named("routeThrough");
        break;
    case 48:
        d.ByteDefault(AnimStopped, 0).Named("animStopped");
        break;
    case 51:
        d.ByteDefault(Through, 0).Named("through");
        break;
    case 52:
        d.Int(StopCount, 0).Named("stopCount");
        break;
    case 53:
        d.Int(AnimCount, 0).Named("animCount");
        break;
    case 54:
        d.Int(MaxStopCount, 0).Named("maxStopCount");
        break;
    case 61:
        d.ByteDefault(Jumping, 0).Named("jumping");
        break;
    case 62:
        d.Int(JumpStartX, 0).Named("jumpStartX");
        break;
    case 63:
        d.Int(JumpStartY, 0).Named("jumpStartY");
        break;
    case 71:
        d.ByteDefault(Paused, 0).Named("paused");
        break;
    case 72:
        d.ByteDefault(Flying, 0).Named("flying");
        break;
    case 73:
        d.OptString(SpriteName).Named("spriteName");
        break;
    case 74:
        d.Int(SpriteIndex, 0).Named("spriteIndex");
        break;
    case 75:
        d.ByteDefault(UpdatedThisFrame, 0).Named("updatedThisFrame");
        break;
    case 81:
        d.Int(FlashRed, 100).Named("flashRed");
        break;
    case 82:
        d.Int(FlashGreen, 100).Named("flashGreen");
        break;
    case 83:
        d.Int(FlashBlue, 100).Named("flashBlue");
        break;
    case 84:
        d.Real(FlashLevel, 0).Named("flashLevel");
        break;
    case 85:
        d.Int(FlashFrames, 0).Named("flashFrames");
        break;
    // An id without a case leaves d untouched.
    default:
        break;
    }
}

void TLcfgCharacter::Clear()
{
    TCatalogItem::Clear();
    Active = 1;
    MapId = X = Y = 0;
    // Direction and Facing are separate fields with their own chunks, so both must be reset.
    Direction = Facing = CharacterDirection::Down;
    AnimFrame = 1;
    Transparency = 0;
    RemainingStep = 0;
    MoveFrequency = 2;
    Layer = 1;
    OverlapForbidden = 0;
    AnimationType = 0;
    FacingLocked = 0;
    MoveSpeed = 3;
    // The route and its position are reset together; an old index must not be applied to an
    // emptied route.
    ForcedRoute.Clear();
    ForcedRouteActive = 0;
    ForcedRouteIndex = 0;
    ForcedRouteDone = 0;
    Hidden = RouteThrough = AnimStopped = Through = 0;
    StopCount = AnimCount = MaxStopCount = 0;
    Jumping = 0;
    JumpStartX = JumpStartY = 0;
    Paused = Flying = 0;
    SpriteName.clear();
    SpriteIndex = 0;
    UpdatedThisFrame = 0;
    // 100 is also the default that Describe gives the three colour chunks, and FlashLevel and
    // FlashFrames at 0 match theirs.
    FlashRed = FlashGreen = FlashBlue = 100;
    FlashLevel = 0;
    FlashFrames = 0;
    // Has no chunk in Describe, so this class does not save it; it starts equal to MoveFrequency.
    SavedFrequency = 2;
}

int32_t TLcfgCharacter::FrequencyWait(int32_t frequency)
{
    // Clamping keeps the table index within 1 to 8: 0 reads entry 1 and 12 reads entry 8. Entry 0
    // is never read here, and the table must reach index 8.
    return kFrequencyWait[std::clamp(frequency, 1, 8)];
}

int32_t TLcfgCharacter::SpeedIndex(int32_t speed)
{
    // Values outside the range take the nearest end, so 0 gives 1 and 9 gives 6.
    return std::clamp(speed, 1, 6);
}
