/*
 * Holds the state of map events and ties each to a page of its definition in the map file. An item
 * is given its map, then cleared, which looks up the definition, takes over its place and selects
 * a page; SelectPage copies that page's look and movement into the character's fields.
 * RefreshPages repeats the selection when asked, and an unchanged page is left untouched. Start
 * only marks the event as requested and pauses it; running the script is not done here.
 */
#include "runtime/state/LGD_Event.h"

#include "runtime/database/LD_Map.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"

TLcfgEventItem::TLcfgEventItem(int32_t number) : TLcfgCharacter(number) {}

TLcfgEventItem::~TLcfgEventItem() = default;

void TLcfgEventItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 101:
        d.ByteDefault(StartRequested, 0).Named("startRequested");
        break;
    case 102:
        d.Int(PageRouteIndex, 0).Named("pageRouteIndex");
        break;
    case 103:
        d.ByteDefault(StartedByAction, 0).Named("startedByAction");
        break;
    case 108:
        d.Object(ParallelInterpreter).Named("parallelInterpreter");
        break;
    default:
        TLcfgCharacter::Describe(id, d, forReading);
        break;
    }
}

void TLcfgEventItem::Clear()
{
    TLcfgCharacter::Clear();
    StartRequested = 0;
    PageRouteIndex = 0;
    StartedByAction = 0;
    ParallelInterpreter.Clear();
    // Forgotten before the selection below, so that SelectPage takes the page as new and applies
    // all of its fields.
    m_page = nullptr;
    LookUpDefinition();
    if (m_definition != nullptr) {
        X = m_definition->X;
        Y = m_definition->Y;
    }
    if (m_map != nullptr && m_map->File() != nullptr) {
        MapId = m_map->File()->Number;
    }
    if (Loading()) {
        // A loaded event keeps the fields its save holds: a page applied here would stand in
        // for every field the file leaves out as the character default. The page is only
        // found, so that Loaded sees it unchanged and applies nothing.
        m_page = pageToSelect();
        return;
    }
    SelectPage();
}

void TLcfgEventItem::Loaded()
{
    // The definition must be found again before SelectPage, which chooses among its pages.
    LookUpDefinition();
    SelectPage();
    // The frequency a forced route gives back when it ends is not in the save. The event had its
    // page's frequency when the route began (its own route may have changed it, which is lost),
    // so a route saved half-way ends with the page's frequency, not the character default.
    if (ForcedRouteActive != 0 && m_page != nullptr) {
        SavedFrequency = m_page->MoveFrequency;
    }
}

void TLcfgEventItem::LookUpDefinition()
{
    m_definition = nullptr;
    if (m_map != nullptr && m_map->File() != nullptr) {
        m_definition = m_map->File()->Events.Find(Number);
    }
    if (m_page != nullptr && m_definition != nullptr && m_definition->Pages.Find(m_page->Number) != m_page) {
        m_page = nullptr;
    }
    if (m_definition == nullptr) {
        m_page = nullptr;
    }
}

int32_t TLcfgEventItem::CurrentPageId() const
{
    return m_page != nullptr ? m_page->Number : 0;
}

int32_t TLcfgEventItem::Trigger() const
{
    return m_page != nullptr ? m_page->Trigger : EventTrigger::None;
}

namespace {
bool conditionsHold(const TLcfEventCondition& condition, const MapServices& services)
{
    using Flag = TLcfEventCondition::Flag;
    // Each condition counts only when its flag is set, so a page without flags always holds. The
    // variable must reach its value (for 5, a 5 or 9 passes and a 4 fails), while the timer must
    // have come down to its value or below.
    return (!condition.Has(Flag::kSwitchA) || services.Switch(condition.SwitchA)) &&
           (!condition.Has(Flag::kSwitchB) || services.Switch(condition.SwitchB)) &&
           (!condition.Has(Flag::kVariable) || services.Variable(condition.Variable) >= condition.VariableValue) &&
           (!condition.Has(Flag::kItem) || services.ItemHeldOrEquipped(condition.Item)) &&
           (!condition.Has(Flag::kActor) || services.ActorInParty(condition.Actor)) &&
           (!condition.Has(Flag::kTimer) || services.TimerSeconds() <= condition.Timer);
}
} // namespace

const TLcfEventPageItem* TLcfgEventItem::pageToSelect() const
{
    if (m_map == nullptr || m_definition == nullptr) {
        return nullptr;
    }
    const TLcfEventPage& pages = m_definition->Pages;
    // Searched from the end, so the last page that holds wins: with pages 1 and 2 holding and page
    // 3 not, page 2 is chosen.
    for (int32_t i = pages.Count() - 1; i >= 0; --i) {
        if (conditionsHold(pages.ItemAt(i)->Condition, m_map->Services())) {
            return pages.ItemAt(i);
        }
    }
    return nullptr;
}

void TLcfgEventItem::SelectPage()
{
    if (m_map == nullptr) {
        return;
    }
    const TLcfEventPageItem* chosen = pageToSelect();
    // With no page the event stays in the list but blocks nobody, and Update and Draw pass it
    // over. The interpreter is not cleared here; that happens when a page is next applied.
    if (chosen == nullptr) {
        StartRequested = 0;
        Paused = 0;
        m_page = nullptr;
        Through = 1;
        return;
    }
    // Reapplying the same page would undo turns, speed changes and a pending start on every
    // refresh.
    if (chosen == m_page) {
        return;
    }
    const TLcfEventPageItem* old = m_page;
    m_page = chosen;
    StartRequested = 0;
    Paused = 0;
    SpriteName = chosen->CharSetName;
    SpriteIndex = chosen->CharSetIndex;
    // An event in the middle of a step keeps its direction, as the rest of the step depends on it.
    // A standing one turns only if the new page differs in direction or pattern, so it otherwise
    // stays as the script or hero left it.
    if (RemainingStep == 0 &&
        (old == nullptr || old->Direction != chosen->Direction || old->Pattern != chosen->Pattern)) {
        Direction = Facing = chosen->Direction;
    }
    if (chosen->AnimationType == 4 || chosen->AnimationType == 5) {
        AnimFrame = chosen->Pattern;
    }
    Transparency = chosen->Transparent != 0 ? 3 : 0;
    MoveFrequency = chosen->MoveFrequency;
    Layer = chosen->Layer;
    OverlapForbidden = chosen->NoOverlap;
    AnimationType = chosen->AnimationType;
    MoveSpeed = chosen->MoveSpeed;
    // These animation types hold the facing fixed, so it is set from the page even when the block
    // above kept the old direction.
    FacingLocked = chosen->AnimationType >= 2 && chosen->AnimationType <= 4;
    if (FacingLocked != 0) {
        Facing = chosen->Direction;
    }
    const int32_t wait = FrequencyWait(MoveFrequency);
    if (chosen->MoveType == 1) {
        // Random movement varies its pause around the frequency's wait: a roll of 1 with a wait of
        // 50 gives (1 + 3) * 50 / 5 = 40.
        MaxStopCount = (m_map->Services().Random(4) + 3) * wait / 5;
    } else if (chosen->MoveType == 6) {
        MaxStopCount = wait / 2;
    } else {
        MaxStopCount = wait;
    }
    // Two pages with equal routes share their progress: the event goes on at the same route
    // command instead of starting the route over.
    if (old == nullptr || !(old->MoveRoute == chosen->MoveRoute)) {
        PageRouteIndex = 0;
    }
    // Takes back the Through = 1 that a time without a page has left.
    Through = RouteThrough;
    ParallelInterpreter.Clear();
}

void TLcfgEventItem::Start()
{
    // A second request is ignored while the first is pending, and a script of at most one line has
    // nothing to run.
    if (Active == 0 || StartRequested != 0 || m_page == nullptr || m_page->Script.Count() <= 1) {
        return;
    }
    StartRequested = 1;
    // Paused keeps UpdateIdle from moving the event on its own until the flag is cleared.
    Paused = 1;
    const int32_t trigger = m_page->Trigger;
    if (trigger != EventTrigger::AutoStart && trigger != EventTrigger::Parallel && FacingLocked == 0 &&
        AnimationType != 5) {
        // FaceHero works on Direction, so its result is moved to Facing and the old direction put
        // back: an event heading down with the hero to its right looks right but still heads down.
        const uint8_t direction = Direction;
        FaceHero();
        Facing = Direction;
        Direction = direction;
    }
}

// ---- the list ----

std::unique_ptr<TCatalogItem> TLcfgEvent::CreateItem(int32_t number) const
{
    auto item = std::make_unique<TLcfgEventItem>(number);
    // The map must be set before Clear, which reaches the definition, the place and the page
    // conditions through it.
    item->SetMapState(m_map);
    item->Clear();
    return item;
}

void TLcfgEvent::RefreshPages()
{
    for (int32_t i = 0; i < Count(); ++i) {
        ItemAt(i)->SelectPage();
    }
}
