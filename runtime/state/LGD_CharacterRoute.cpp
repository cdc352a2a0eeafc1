// Move routes: the forced route a command gives a character, and the commands of any route.
#include "runtime/state/LGD_Character.h"

#include <algorithm>

#include "runtime/state/LGD_Map.h"

namespace {
// Runs move routes command by command, on a copy for forced routes and on the caller's route and
// index for others. RunMoveRoute carries on until a step, a wait or a blocked command stops it,
// and executeRouteCommand applies one command and advances the index. They share StopCount and
// MaxStopCount with the per-frame update: commands set the wait, and the update counts towards it.
// Ending a forced route brings back the frequency saved when it began. Codes 0 to 7 are absent
// here because they are the directions themselves.
enum RouteCode : int32_t {
    kStepRandom = 8,
    kStepTowardHero = 9,
    kStepAwayFromHero = 10,
    kStepForward = 11,
    kFaceUp = 12,
    // Codes 13 and 14 lie between these two, so code - 12 is the direction for all four.
    kFaceLeft = 15,
    kTurnRight = 16,
    kTurnLeft = 17,
    kTurnAround = 18,
    kTurnRandom90 = 19,
    kFaceRandom = 20,
    kFaceHero = 21,
    kFaceAwayFromHero = 22,
    kWait = 23,
    kBeginJump = 24,
    kEndJump = 25,
    kLockFacing = 26,
    kUnlockFacing = 27,
    kFaster = 28,
    kSlower = 29,
    kMoreOften = 30,
    kLessOften = 31,
    kSwitchOn = 32,
    kSwitchOff = 33,
    kChangeSprite = 34,
    kPlaySound = 35,
    kThroughOn = 36,
    kThroughOff = 37,
    kStopAnimation = 38,
    kStartAnimation = 39,
    kMoreTransparent = 40,
    kLessTransparent = 41,
};

} // namespace

// The route is copied after ForcedRoute is cleared, so the argument must not be this character's
// own ForcedRoute.
void TLcfgCharacter::ForceMoveRoute(const TLcfMoveRoute& route, int32_t frequency)
{
    // A second forced route keeps the frequency saved by the first: with 3 of its own, then 6,
    // then 8 forced, the character still returns to 3.
    if (ForcedRouteActive == 0) {
        SavedFrequency = MoveFrequency;
    }
    Paused = 0;
    ForcedRouteIndex = 0;
    ForcedRouteActive = 1;
    ForcedRouteDone = 0;
    StopCount = 65535; // the first command runs at once
    MoveFrequency = frequency;
    if (frequency != SavedFrequency) {
        MaxStopCount = FrequencyWait(frequency);
    }
    ForcedRoute.Clear();
    for (const TLcfMoveRouteItem& command : route.Commands()) {
        ForcedRoute.AddCommand(command);
    }
    ForcedRoute.Repeat = route.Repeat;
    ForcedRoute.Skip = route.Skip;
    // RunMoveRoute returns early on an empty route and would leave it active for good.
    if (ForcedRoute.Count() == 0) {
        EndForcedRoute();
    }
}

void TLcfgCharacter::EndForcedRoute()
{
    // Without an active forced route SavedFrequency may be out of date, so a stray call must leave
    // the frequency alone. Clearing ForcedRouteDone below means it stays 1 only for repeating
    // routes.
    if (ForcedRouteActive != 0) {
        MoveFrequency = SavedFrequency;
        MaxStopCount = FrequencyWait(SavedFrequency);
    }
    ForcedRouteActive = 0;
    ForcedRouteDone = 0;
}

void TLcfgCharacter::RunMoveRoute(const TLcfMoveRoute& route, int32_t& index, bool forced)
{
    if ((forced && ForcedRouteActive == 0) || route.Count() == 0) {
        return;
    }
    const int32_t start = index;
    for (;;) {
        // Tested before each command, since the previous one may have started a step or set a new
        // wait.
        if (RemainingStep > 0 || StopCount < MaxStopCount) {
            return;
        }
        if (index >= route.Count()) {
            if (forced) {
                ForcedRouteDone = 1;
            }
            if (route.Repeat == 0) {
                if (forced) {
                    EndForcedRoute();
                }
                return;
            }
            index = 0;
            // Having started at 0, this call has already run the whole route. From a later start
            // it goes on from 0 until it comes back to where it began.
            if (start == 0) {
                return;
            }
        }
        const int32_t before = index;
        if (!executeRouteCommand(route, index)) {
            return;
        }
        // A route of turns and waits alone must not run round within one frame.
        if (index == before || index == start) {
            return;
        }
        // If the forced route was ended while the command ran, the index no longer belongs to a
        // route in force.
        if (forced && ForcedRouteActive == 0) {
            return;
        }
    }
}

bool TLcfgCharacter::executeRouteCommand(const TLcfMoveRoute& route, int32_t& index)
{
    const uint8_t oldDirection = Direction;
    const uint8_t oldFacing = Facing;
    const TLcfMoveRouteItem& command = route.Command(index);
    const int32_t code = command.Code;

    // (a) a step in Direction.
    auto step = [&](bool keepFacing) {
        // RunMoveRoute lets commands run only between steps, so a RemainingStep above 0 must come
        // from this call.
        MoveStep(Direction);
        const bool started = RemainingStep > 0;
        if (keepFacing) {
            Facing = oldFacing;
        }
        // A blocked step without Skip keeps the index, so the same command is tried again at the
        // next run. With Skip the route moves on and the old direction and facing come back.
        if (started || route.Skip != 0) {
            ++index;
        }
        if (!started && route.Skip != 0) {
            Direction = oldDirection;
            Facing = oldFacing;
        }
        MaxStopCount = FrequencyWait(MoveFrequency);
    };
    // (b) a turn, which the sprite always shows.
    auto turn = [&](auto apply) {
        // Turns start from what the sprite shows, not from the last, perhaps diagonal, direction
        // of movement.
        Direction = Facing;
        apply();
        Facing = Direction;
        ++index;
        // Half the wait of a step: 32 frames at frequency 3, none at 8, where the next command
        // follows in the same frame.
        MaxStopCount = FrequencyWait(MoveFrequency) / 2;
        StopCount = 0;
    };

    if (code >= 0 && code <= 7) {
        Direction = static_cast<uint8_t>(code);
        step(false);
        return true;
    }
    switch (code) {
    case kStepRandom:
        FaceRandom();
        step(false);
        return true;
    case kStepTowardHero:
        FaceHero();
        step(false);
        return true;
    case kStepAwayFromHero:
        FaceAwayFromHero();
        step(false);
        return true;
    case kStepForward:
        step(true);
        return true;
    case kTurnRight:
        turn([&] { TurnRight(); });
        return true;
    case kTurnLeft:
        turn([&] { TurnLeft(); });
        return true;
    case kTurnAround:
        turn([&] { TurnAround(); });
        return true;
    case kTurnRandom90:
        turn([&] { TurnRandom90(); });
        return true;
    case kFaceRandom:
        turn([&] { FaceRandom(); });
        return true;
    case kFaceHero:
        turn([&] { FaceHero(); });
        return true;
    case kFaceAwayFromHero:
        turn([&] { FaceAwayFromHero(); });
        return true;
    case kWait:
        ++index;
        // The extra 20 keeps a pause at every frequency: 52 frames at 3, and 20 at 8.
        MaxStopCount = FrequencyWait(MoveFrequency) / 2 + 20;
        StopCount = 0;
        return true;
    // Commands up to the jump's end are read ahead and added into one target. From (5,5), up-right
    // followed by a step forward gives (7,3). Turns only steer later forward steps, and other
    // commands in between are passed over. Hero directions are taken from the take-off tile, as X
    // and Y don't change here.
    case kBeginJump: {
        int32_t targetX = X, targetY = Y;
        int32_t end = index + 1;
        for (; end < route.Count() && route.Command(end).Code != kEndJump; ++end) {
            const int32_t inner = route.Command(end).Code;
            if (inner >= 0 && inner <= 7) {
                Direction = static_cast<uint8_t>(inner);
            } else if (inner == kStepRandom || inner == kFaceRandom) {
                FaceRandom();
            } else if (inner == kStepTowardHero || inner == kFaceHero) {
                FaceHero();
            } else if (inner == kStepAwayFromHero || inner == kFaceAwayFromHero) {
                FaceAwayFromHero();
            } else if (inner >= kFaceUp && inner <= kFaceLeft) {
                Direction = static_cast<uint8_t>(inner - kFaceUp);
            } else if (inner == kTurnRight) {
                TurnRight();
            } else if (inner == kTurnLeft) {
                TurnLeft();
            } else if (inner == kTurnAround) {
                TurnAround();
            } else if (inner == kTurnRandom90) {
                TurnRandom90();
            }
            if (inner >= 0 && inner <= kStepForward) {
                targetX += OffsetX(Direction);
                targetY += OffsetY(Direction);
            }
        }
        if (end >= route.Count()) {
            // A jump without its end never happens.
            index = route.Count();
            // With the index at the end, the next run finishes or repeats the route.
            return false;
        }
        const int32_t begin = index;
        index = end + 1;
        MaxStopCount = FrequencyWait(MoveFrequency);
        Jump(targetX, targetY);
        // The jump was refused. With Skip the route goes on behind the jump's end; otherwise the
        // index returns to its beginning, and RunMoveRoute, seeing no progress, stops until the
        // next run.
        if (RemainingStep == 0) {
            if (route.Skip != 0) {
                Direction = oldDirection;
                Facing = oldFacing;
            } else {
                index = begin;
            }
        }
        return true;
    }
    default:
        break;
    }

    // The commands below take no time of their own, so the next follows in the same frame.
    // Advancing first also makes the index at least 1, so a 0 after RefreshPages can only mean it
    // was reset.
    ++index;
    switch (code) {
    case kLockFacing:
        FacingLocked = 1;
        break;
    case kUnlockFacing:
        // Animation types 2 to 4 keep their facing locked, so the command has no effect on them.
        if (AnimationType < 2 || AnimationType > 4) {
            FacingLocked = 0;
        }
        break;
    case kFaster:
        MoveSpeed = std::min(MoveSpeed + 1, 6);
        break;
    case kSlower:
        MoveSpeed = std::max(MoveSpeed - 1, 1);
        break;
    case kMoreOften:
        // In a forced route this lasts only until its end, when the saved frequency returns;
        // changes of MoveSpeed remain.
        MoveFrequency = std::min(MoveFrequency + 1, 8);
        break;
    case kLessOften:
        MoveFrequency = std::max(MoveFrequency - 1, 1);
        break;
    case kSwitchOn:
    case kSwitchOff:
        if (m_map != nullptr) {
            m_map->Services().SetSwitch(command.Switch, code == kSwitchOn);
            m_map->RefreshPages();
            // The new page of this very event starts its own route from the beginning.
            if (index == 0) {
                return false;
            }
        }
        break;
    case kChangeSprite:
        SetSprite(command.CharSetName, command.CharSetIndex);
        break;
    case kPlaySound:
        if (m_map != nullptr) {
            m_map->Services().PlaySound(command.SoundName, command.Volume, command.Tempo, command.Balance);
        }
        break;
    case kThroughOn:
        // RouteThrough is set too because SetHidden restores Through from it.
        RouteThrough = Through = 1;
        break;
    case kThroughOff:
        RouteThrough = Through = 0;
        break;
    case kStopAnimation:
        AnimStopped = 1;
        break;
    case kStartAnimation:
        AnimStopped = 0;
        break;
    case kMoreTransparent:
        Transparency = std::min(Transparency + 1, 7);
        break;
    case kLessTransparent:
        Transparency = std::max(Transparency - 1, 0);
        break;
    default:
        if (code >= kFaceUp && code <= kFaceLeft) {
            --index; // a turn advances the index itself
            turn([&] { Direction = static_cast<uint8_t>(code - kFaceUp); });
        }
        break;
    }
    return true;
}
