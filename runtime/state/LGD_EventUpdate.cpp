// How a map event moves and starts on its own: its page's movement type and triggers.
#include "runtime/state/LGD_Event.h"

#include "runtime/database/LD_EventPage.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"

namespace {
enum MoveType {
    kFixed = 0,
    kRandom = 1,
    kVertical = 2,
    kHorizontal = 3,
    kTowardHero = 4,
    kAwayFromHero = 5,
    kRoute = 6
};
} // namespace

bool TLcfgEventItem::interpreterIdle() const
{
    // Without a map nothing can be running, so it counts as idle.
    return m_map == nullptr || !m_map->Services().InterpreterRunning();
}

void TLcfgEventItem::startByTouch()
{
    // The pause before the next own movement begins anew, whether or not Start accepts the
    // request.
    StopCount = 0;
    Start();
    StartedByAction = 0;
}

void TLcfgEventItem::UpdateIdle()
{
    if (m_page == nullptr || m_map == nullptr) {
        return;
    }
    // The forced route comes first and may begin a step, which is why RemainingStep is tested only
    // after it.
    RunMoveRoute(ForcedRoute, ForcedRouteIndex, true);
    // Asked again on each idle update; Start drops the request while an earlier one is pending.
    if (m_page->Trigger == EventTrigger::AutoStart) {
        Start();
        StartedByAction = 0;
    }
    if (RemainingStep > 0) {
        return;
    }
    const TLcfgParty* party = m_map->Party();
    // The hero shares the event's tile. Layer 1 is left out because such events are touched by
    // bumping, which MoveStep handles. A hero on a forced route sets nothing off.
    if (interpreterIdle() && party != nullptr && party->X == X && party->Y == Y && Layer != 1 &&
        m_page->Trigger == EventTrigger::EventTouch && party->ForcedRouteActive == 0) {
        startByTouch();
    }
    const MapServices& services = m_map->Services();
    if (Paused != 0 || ForcedRouteActive != 0 || m_page->MoveType == kFixed || StopCount < MaxStopCount) {
        return;
    }
    // A running script freezes own movement unless the message state permits it.
    if (services.InterpreterRunning() && !services.MessageAllowsMovement()) {
        return;
    }
    // Kept so that a step that fails can give the old direction back below.
    const uint8_t direction = Direction;
    const int32_t wait = FrequencyWait(MoveFrequency);
    switch (m_page->MoveType) {
    case kRandom: {
        // Rolls 0 and 1 turn left, 2 and 3 right, 4 around, and 5 to 7 go straight on. From 8 the
        // event stands still, and a random StopCount makes the next pause shorter.
        const int32_t r = m_map->Services().Random(10);
        if (r <= 1) {
            TurnLeft();
        } else if (r <= 3) {
            TurnRight();
        } else if (r == 4) {
            TurnAround();
        } else if (r >= 8) {
            StopCount = m_map->Services().Random(MaxStopCount);
            return;
        }
        MoveStep(Direction);
        break;
    }
    case kVertical:
    case kHorizontal: {
        const bool vertical = m_page->MoveType == kVertical;
        if (vertical && Direction != CharacterDirection::Up && Direction != CharacterDirection::Down) {
            Direction = CharacterDirection::Down;
        } else if (!vertical && Direction != CharacterDirection::Right && Direction != CharacterDirection::Left) {
            Direction = CharacterDirection::Right;
        }
        MoveStep(Direction);
        // A blocked event tries the other way only after waiting 20 counts longer than usual: with
        // a wait of 40, from a StopCount of 60.
        if (RemainingStep == 0 && StopCount >= wait + 20) {
            TurnAround();
            MoveStep(Direction);
        }
        break;
    }
    case kTowardHero:
    case kAwayFromHero: {
        const int32_t r = m_map->Services().Random(10);
        // Far from the screen the hero is not followed or fled from. Near it, a roll of 0 still
        // turns at random and a roll of 1 keeps the present direction.
        if (!IsNearScreen() || r == 0) {
            FaceRandom();
        } else if (r != 1) {
            if (m_page->MoveType == kTowardHero) {
                FaceHero();
            } else {
                FaceAwayFromHero();
            }
        }
        MoveStep(Direction);
        break;
    }
    case kRoute:
        // The route keeps its own position in PageRouteIndex, so the handling of a single failed
        // step below is skipped.
        RunMoveRoute(m_page->MoveRoute, PageRouteIndex, false);
        return;
    default:
        return;
    }
    // No step began. Until the event has been stuck for wait + 60 counts, its direction is
    // restored and the next update tries again, so it does not flicker against an obstacle. A bump
    // that requested a start keeps the new direction and restarts the pause.
    if (RemainingStep == 0) {
        if (StartRequested != 0 || StopCount >= wait + 60) {
            StopCount = 0;
        } else {
            Direction = direction;
            if (FacingLocked == 0) {
                Facing = direction;
            }
        }
    } else {
        MaxStopCount = m_page->MoveType == kRandom ? (m_map->Services().Random(4) + 3) * wait / 5 : wait;
    }
}

void TLcfgEventItem::MoveStep(int32_t direction)
{
    // Noted before the base call, since only a step that was tried from standing and did not begin
    // counts as a bump.
    const bool wasStanding = RemainingStep == 0;
    TLcfgCharacter::MoveStep(direction);
    if (!wasStanding || RemainingStep > 0 || m_map == nullptr || m_page == nullptr) {
        return;
    }
    // Bumping into the player character starts an event-touch event of the same layer.
    const TLcfgParty* party = m_map->Party();
    if (party == nullptr || !interpreterIdle() || Layer != 1 || m_page->Trigger != EventTrigger::EventTouch) {
        return;
    }
    const int32_t dx = OffsetX(Direction), dy = OffsetY(Direction);
    if (dx == 0 && dy == 0) {
        return;
    }
    // Wrapped, so a bump across the seam of a looping map counts: at X 19 on a map 20 wide, a step
    // right meets a hero at X 0.
    if (m_map->WrapX(X + dx) == party->X && m_map->WrapY(Y + dy) == party->Y) {
        startByTouch();
    }
}

void TLcfgEventItem::UpdateFacing()
{
    if (AnimationType != 5) {
        TLcfgCharacter::UpdateFacing();
    }
}

void TLcfgEventItem::Update()
{
    // A character that moves first on another's behalf is updated only once a frame, and so is
    // its parallel script.
    if (m_page == nullptr || Active == 0 || UpdatedThisFrame != 0) {
        return;
    }
    if (m_page->Trigger == EventTrigger::Parallel) {
        // Reached again on the frame after the script ended, so a parallel script repeats for as
        // long as its page stays selected.
        if (!ParallelInterpreter.IsRunning()) {
            ParallelInterpreter.StartScript(Number, m_page->Script);
        }
        ParallelInterpreter.RunParallelFrame();
        // The script may have erased the event or changed its page.
        if (m_page == nullptr || Active == 0) {
            return;
        }
    }
    TLcfgCharacter::Update();
}

void TLcfgEventItem::Draw(TVelinBoard& board)
{
    if (m_page != nullptr) {
        TLcfgCharacter::Draw(board);
    }
}
