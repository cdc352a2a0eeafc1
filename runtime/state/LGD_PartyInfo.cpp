/*
 * Keeps the party's members, items, gold, timer and counters, and answers questions about them for
 * the menu, the battle and the events. Readers go through Size and InventorySize, which trust
 * neither a saved count nor an array length alone; methods that change a list first cut it to that
 * size, so counts and arrays agree again. The three item arrays run in parallel, and one index
 * means the same item in each. Member ids lead to actors through the current save data, so without
 * it the members have ids but no actors. A change of members also reloads the faces affected.
 */
#include "runtime/state/LGD_PartyInfo.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/AssetLookup.h"
#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/LGD_Teleport.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinSheet.h"

namespace {

// Item ids are saved in 16 bits.
constexpr int32_t kLastItemId = INT16_MAX;

// Takes 64 bits so that callers can add or multiply 32-bit values without overflow before the
// limit applies.
int32_t clampTo(int64_t value, int32_t low, int32_t high)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

// The actors of the running game, or null (tools reading a bare record).
TLcfgPlayer* actors()
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    return data != nullptr ? &data->Player() : nullptr;
}

} // namespace

TLcfgPartyInfo::TLcfgPartyInfo()
{
    // The sheets must exist before Clear, which may load the faces into them.
    for (auto& face : m_faces) {
        face = std::make_unique<TVelinSheet>();
        face->SetSize(kFaceSize, kFaceSize);
    }
    TLcfgPartyInfo::Clear();
}

// Defined here because the header only declares TVelinSheet, and destroying the unique_ptr members
// needs the full type.
TLcfgPartyInfo::~TLcfgPartyInfo() = default;

void TLcfgPartyInfo::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    // The counts are never left out, not even at 0. Each has a lower id than the arrays that are
    // described with it.
    case 1: d.Int(MemberCount, 0, TCatalogOmit::Never).Named("memberCount"); break;
    case 2: d.Array(Members, MemberCount).Named("members"); break;
    case 11: d.Int(InventoryCount, 0, TCatalogOmit::Never).Named("inventoryCount"); break;
    case 12: d.Array(ItemIds, InventoryCount).Named("itemIds"); break;
    case 13: d.Array(ItemQuantities, InventoryCount).Named("itemQuantities"); break;
    case 14: d.Array(ItemUses, InventoryCount).Named("itemUses"); break;
    case 21: d.Int(Gold, 0).Named("gold"); break;
    case 23: d.Int(TimerFrames, 0).Named("timerFrames"); break;
    case 24: d.ByteDefault(TimerActive, 0).Named("timerActive"); break;
    case 25: d.ByteDefault(TimerVisible, 0).Named("timerVisible"); break;
    case 26: d.ByteDefault(TimerInBattle, 0).Named("timerInBattle"); break;
    case 32: d.Int(Battles, 0).Named("battles"); break;
    case 33: d.Int(Defeats, 0).Named("defeats"); break;
    case 34: d.Int(Escapes, 0).Named("escapes"); break;
    case 35: d.Int(Victories, 0).Named("victories"); break;
    case 41: d.Int(TurnCount, 0).Named("turnCount"); break;
    case 42: d.Int(Steps, 0).Named("steps"); break;
    }
    // clang-format on
}

void TLcfgPartyInfo::Clear()
{
    MemberCount = 0;
    Members.clear();
    InventoryCount = 0;
    ItemIds.clear();
    ItemQuantities.clear();
    ItemUses.clear();
    Gold = 0;
    TimerFrames = 0;
    TimerActive = 0;
    TimerVisible = 0;
    TimerInBattle = 0;
    Battles = 0;
    Defeats = 0;
    Escapes = 0;
    Victories = 0;
    TurnCount = 0;
    Steps = 0;
    // During a load the members are not read yet; Loaded fetches the faces afterwards. Otherwise
    // the party is empty at this point, and LoadFaces blanks all four sheets.
    if (!Loading()) {
        LoadFaces();
    }
}

void TLcfgPartyInfo::Reset()
{
    Clear();
    TLcfDataBase* database = TLcfDataBase::Current();
    if (database == nullptr) {
        return;
    }
    const TLcfSystem& system = database->System;
    for (int32_t i = 0; i < system.PartySize; ++i) {
        const int32_t actor = system.PartyMember(i);
        // Ids outside the database are skipped, and AddMember drops duplicates and whatever goes
        // beyond four, so the party may turn out smaller than PartySize.
        if (actor >= 1 && actor <= database->Player.Count()) {
            AddMember(actor);
        }
    }
}

void TLcfgPartyInfo::Loaded()
{
    LoadFaces();
    if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
        // The sprite on the map depends on the leader, who is known only now that the members have
        // been read.
        data->Party().RefreshSprite();
    }
}

// ---- members ----

int32_t TLcfgPartyInfo::Size() const
{
    // The smaller of count and array length, within 0 to 4: a count of 3 with two stored ids gives
    // 2, and a negative count gives 0. Indexes below this are valid in Members.
    return std::clamp<int32_t>(std::min<int32_t>(MemberCount, static_cast<int32_t>(Members.size())), 0, kMaxMembers);
}

int32_t TLcfgPartyInfo::MemberId(int32_t position) const
{
    return position >= 0 && position < Size() ? Members[static_cast<size_t>(position)] : 0;
}

TLcfgPlayerItem* TLcfgPartyInfo::MemberAt(int32_t position) const
{
    const int32_t id = MemberId(position);
    TLcfgPlayer* list = actors();
    // Null can also mean that the id is set but its actor cannot be reached, so callers check the
    // pointer even for positions below Size.
    return id != 0 && list != nullptr ? list->Find(id) : nullptr;
}

bool TLcfgPartyInfo::HasMember(int32_t actor) const
{
    for (int32_t i = 0; i < Size(); ++i) {
        if (Members[static_cast<size_t>(i)] == actor) {
            return true;
        }
    }
    return false;
}

// Cuts off ids beyond the count. Otherwise, with a count of 1 and three stored ids, push_back
// would put a new member at index 3, not 1. The resize leaves Size() unchanged, so the second call
// gives the same number.
void TLcfgPartyInfo::normalizeMembers()
{
    Members.resize(static_cast<size_t>(Size()));
    MemberCount = Size();
}

void TLcfgPartyInfo::AddMember(int32_t actor)
{
    // The upper limit is that of the 16-bit array element; a larger id would change its value in
    // the cast below.
    if (Size() >= kMaxMembers || HasMember(actor) || actor < 1 || actor > INT16_MAX) {
        return;
    }
    normalizeMembers();
    Members.push_back(static_cast<int16_t>(actor));
    MemberCount = static_cast<int32_t>(Members.size());
    // The others keep their positions, so only the new face is loaded.
    LoadFace(MemberCount - 1);
}

void TLcfgPartyInfo::RemoveMember(int32_t actor)
{
    if (!HasMember(actor)) {
        return;
    }
    normalizeMembers();
    // Always finds the actor: HasMember searched the same range that normalizeMembers keeps, so
    // erase does not get the end iterator.
    const auto at = std::find(Members.begin(), Members.end(), actor);
    const int32_t position = static_cast<int32_t>(at - Members.begin());
    Members.erase(at);
    MemberCount = static_cast<int32_t>(Members.size());
    // The faces from the gap onward have shifted. With three members and position 1 removed,
    // position 1 gets the face of the former third, and 2 and 3 are cleared.
    for (int32_t i = position; i < kMaxMembers; ++i) {
        LoadFace(i);
    }
}

void TLcfgPartyInfo::LoadFace(int32_t position)
{
    if (position < 0 || position >= kMaxMembers) {
        return;
    }
    TVelinSheet& face = *m_faces[static_cast<size_t>(position)];
    const TLcfgPlayerItem* member = MemberAt(position);
    if (member == nullptr) {
        face.Clear();
        return;
    }
    // A face picture has four cells of 48 pixels in a row: index 6 lies in column 2 and row 1, at
    // x = 96 and y = 48.
    const int32_t index = member->FaceIndex();
    // A cell far outside any picture (a huge index) leaves the face clear.
    const int64_t row = static_cast<int64_t>(index / 4) * kFaceSize;
    if (row < -(int64_t{1} << 24) || row > (int64_t{1} << 24)) {
        face.Clear();
        return;
    }
    // A face file that is missing or broken leaves the face blank: the party still plays.
    face.LoadFromFileAt(ResolveAsset(member->FaceName(), AssetFolder::FaceSet, PictureExtensions),
                        TPoint{(index % 4) * kFaceSize, static_cast<int>(row)}, RaiseErrors::No);
}

void TLcfgPartyInfo::LoadFaces()
{
    for (int32_t i = 0; i < kMaxMembers; ++i) {
        LoadFace(i);
    }
}

// ---- inventory ----

int32_t TLcfgPartyInfo::InventorySize() const
{
    // The uses may be missing: they then read as none spent.
    return std::max<int32_t>(0, std::min({InventoryCount, static_cast<int32_t>(ItemIds.size()),
                                          static_cast<int32_t>(ItemQuantities.size())}));
}

int32_t TLcfgPartyInfo::ItemIdAt(int32_t index) const
{
    return index >= 0 && index < InventorySize() ? ItemIds[static_cast<size_t>(index)] : 0;
}

int32_t TLcfgPartyInfo::QuantityAt(int32_t index) const
{
    return index >= 0 && index < InventorySize() ? ItemQuantities[static_cast<size_t>(index)] : 0;
}

// Searches from front to back and does not rely on ascending ids, since arrays read from a file
// are not sorted here. For an id stored twice the first entry counts.
int32_t TLcfgPartyInfo::indexOf(int32_t item) const
{
    for (int32_t i = 0; i < InventorySize(); ++i) {
        if (ItemIds[static_cast<size_t>(i)] == item) {
            return i;
        }
    }
    return -1;
}

int32_t TLcfgPartyInfo::Quantity(int32_t item) const
{
    const int32_t at = indexOf(item);
    return at < 0 ? 0 : ItemQuantities[static_cast<size_t>(at)];
}

int32_t TLcfgPartyInfo::UsesSpent(int32_t item) const
{
    const int32_t at = indexOf(item);
    // ItemUses is not part of InventorySize and may be shorter, so it needs its own bound.
    return at < 0 || static_cast<size_t>(at) >= ItemUses.size() ? 0 : ItemUses[static_cast<size_t>(at)];
}

int32_t TLcfgPartyInfo::EquippedCount(int32_t item) const
{
    // Without this, each equipment slot that holds 0 would count as a piece.
    if (item == 0) {
        return 0;
    }
    int32_t count = 0;
    for (int32_t i = 0; i < Size(); ++i) {
        if (const TLcfgPlayerItem* member = MemberAt(i)) {
            for (int slot = 0; slot < TLcfgPlayerItem::kSlotCount; ++slot) {
                // Counted by slot, so a member who wears the same item in two slots adds 2.
                count += member->Equipped(slot) == item ? 1 : 0;
            }
        }
    }
    return count;
}

// Makes the three arrays equally long, so that one index can be used for insert and erase in each.
// Missing uses are filled with 0. Entries below InventorySize keep their positions.
void TLcfgPartyInfo::normalizeInventory()
{
    const size_t size = static_cast<size_t>(InventorySize());
    ItemIds.resize(size);
    ItemQuantities.resize(size);
    ItemUses.resize(size, 0);
    InventoryCount = static_cast<int32_t>(size);
}

void TLcfgPartyInfo::AddItems(int32_t item, int32_t n)
{
    if (item < 1 || item > kLastItemId || n <= 0) {
        return;
    }
    normalizeInventory();
    if (const int32_t at = indexOf(item); at >= 0) {
        uint8_t& quantity = ItemQuantities[static_cast<size_t>(at)];
        // Pieces above the limit are lost: 95 plus 10 gives 99. The uses already spent stay as
        // they are.
        quantity = static_cast<uint8_t>(clampTo(int64_t{quantity} + n, 0, kMaxQuantity));
        return;
    }
    // Finds the first id that is not smaller, which keeps the list ascending: 8 goes into 3, 7, 9
    // at index 2. All three arrays get their entry at this same place.
    size_t at = 0;
    while (at < ItemIds.size() && ItemIds[at] < item) {
        ++at;
    }
    const auto offset = static_cast<std::ptrdiff_t>(at);
    ItemIds.insert(ItemIds.begin() + offset, static_cast<int16_t>(item));
    ItemQuantities.insert(ItemQuantities.begin() + offset, static_cast<uint8_t>(std::min(kMaxQuantity, n)));
    ItemUses.insert(ItemUses.begin() + offset, 0);
    InventoryCount = static_cast<int32_t>(ItemIds.size());
}

void TLcfgPartyInfo::RemoveItems(int32_t item, int32_t n)
{
    // The position stays valid across normalizeInventory, which only cuts or fills behind the
    // valid entries.
    const int32_t found = indexOf(item);
    if (n <= 0 || found < 0) {
        return;
    }
    normalizeInventory();
    const size_t at = static_cast<size_t>(found);
    ItemQuantities[at] = static_cast<uint8_t>(clampTo(int64_t{ItemQuantities[at]} - n, 0, kMaxQuantity));
    // Reset even when pieces remain, because the spent uses belong to the piece now gone.
    ItemUses[at] = 0;
    if (ItemQuantities[at] == 0) {
        const auto offset = static_cast<std::ptrdiff_t>(at);
        ItemIds.erase(ItemIds.begin() + offset);
        ItemQuantities.erase(ItemQuantities.begin() + offset);
        ItemUses.erase(ItemUses.begin() + offset);
        InventoryCount = static_cast<int32_t>(ItemIds.size());
    }
}

void TLcfgPartyInfo::UseItem(int32_t item)
{
    TLcfDataBase* database = TLcfDataBase::Current();
    const TLcfItemItem* record = database != nullptr ? database->Item.Find(item) : nullptr;
    const int32_t found = indexOf(item);
    // An item whose Uses is 0 or less is not used up, and one the party does not hold has nothing
    // to spend.
    if (record == nullptr || record->Uses <= 0 || found < 0) {
        return;
    }
    normalizeInventory();
    uint8_t& spent = ItemUses[static_cast<size_t>(found)];
    // Stops at 255, the most a byte holds; a plain increment would wrap to 0 and start the count
    // again.
    spent = static_cast<uint8_t>(std::min(255, spent + 1));
    // With Uses = 5, four calls raise the count to 4; the fifth takes a piece, and RemoveItems
    // sets the count back to 0. That call may erase the entry, so the reference is not used after
    // it.
    if (spent >= record->Uses) {
        RemoveItems(item, 1);
    }
}

// Judges the kind of item and the situation only; whether the party holds the item is not asked.
// In scenes other than menu and battle the answer is false.
bool TLcfgPartyInfo::CanUseItem(int32_t itemId) const
{
    TLcfDataBase* database = TLcfDataBase::Current();
    TLcfgSaveData* data = TLcfgSaveData::Current();
    const TLcfItemItem* item = database != nullptr && itemId != 0 ? database->Item.Find(itemId) : nullptr;
    if (item == nullptr || data == nullptr) {
        return false;
    }
    // Looked up for special items alone; for other kinds it stays null. The database is known to
    // exist here, since the item came from it.
    const TLcfSkillItem* skill = item->ItemType == TLcfItemItem::Special ? database->Skill.Find(item->Skill) : nullptr;
    const uint8_t scene = data->System().Scene;
    if (scene == SceneNumber::Menu) {
        switch (item->ItemType) {
        case TLcfItemItem::Medicine:
        case TLcfItemItem::Book:
        case TLcfItemItem::Seed:
            return true;
        case TLcfItemItem::SwitchItem:
            return item->SwitchOnMap != 0;
        case TLcfItemItem::Special:
            break;
        default:
            return false;
        }
        if (skill == nullptr) {
            return false;
        }
        const bool flying = data->Party().Flying != 0;
        const TLcfgTeleport* teleport = &data->Teleport();
        switch (skill->SkillKind) {
        case TLcfSkillItem::Teleport:
            // Entry 0 of the list is the escape target read below, so a teleport needs more than
            // one entry. Flying rules out both.
            return data->System().TeleportAllowed != 0 && teleport != nullptr && teleport->Count() > 1 && !flying;
        case TLcfSkillItem::Escape: {
            const TLcfgTeleportItem* escape = teleport != nullptr ? teleport->Find(0) : nullptr;
            return data->System().EscapeAllowed != 0 && escape != nullptr && escape->DestMap > 0 && !flying;
        }
        case TLcfSkillItem::Switch:
            return skill->UsableOnMap != 0;
        case TLcfSkillItem::Normal: {
            // Relies on the order of the scope values: those before User cannot be used from the
            // menu.
            if (skill->SkillScope < TLcfSkillItem::User) {
                return false;
            }
            const bool hasEffect = skill->ConditionCount > 0 || skill->Affects[0] != 0 || skill->Affects[1] != 0;
            if (!hasEffect) {
                return false;
            }
            // One member who can act and is allowed the item is enough; which one uses it is not
            // decided here.
            for (int32_t i = 0; i < Size(); ++i) {
                const TLcfgPlayerItem* member = MemberAt(i);
                if (member != nullptr && member->CanAct() && item->UsableBy(member->Number)) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
        }
    }
    if (scene == SceneNumber::Battle) {
        switch (item->ItemType) {
        case TLcfItemItem::Medicine:
            return item->MapOnly == 0;
        case TLcfItemItem::SwitchItem:
            return item->SwitchInBattle != 0;
        // In battle normal skills pass without a look at scope or members, switch skills need
        // their battle flag, and teleport and escape are refused.
        case TLcfItemItem::Special:
            return skill != nullptr && (skill->SkillKind == TLcfSkillItem::Normal ||
                                        (skill->SkillKind == TLcfSkillItem::Switch && skill->UsableInBattle != 0));
        default:
            return false;
        }
    }
    return false;
}

// ---- gold ----

void TLcfgPartyInfo::AddGold(int32_t n)
{
    // Gold above the limit is lost: 999990 plus 20 gives 999999. A negative n takes gold away, but
    // not below 0.
    Gold = clampTo(int64_t{Gold} + n, 0, kMaxGold);
}

void TLcfgPartyInfo::RemoveGold(int32_t n)
{
    // There is no failure when the party has too little; the gold just ends at 0, so a price has
    // to be checked before the call.
    Gold = clampTo(int64_t{Gold} - n, 0, kMaxGold);
}

// ---- timer ----

void TLcfgPartyInfo::SetTimer(int32_t seconds)
{
    // The extra 59 frames let the first second show in full: 10 seconds give 659 frames, and
    // TimerSeconds stays at 10 for 60 of them. The limit of 359999 frames is 5999 seconds.
    TimerFrames = clampTo(int64_t{seconds} * 60 + 59, 0, kMaxTimerFrames);
}

// Does not set the time; SetTimer does. With no frames left, TickTimer does nothing although the
// timer is active.
void TLcfgPartyInfo::StartTimer(bool visible, bool inBattle)
{
    TimerActive = 1;
    TimerVisible = visible ? 1 : 0;
    TimerInBattle = inBattle ? 1 : 0;
}

void TLcfgPartyInfo::StopTimer()
{
    TimerActive = 0;
    TimerVisible = 0;
    TimerInBattle = 0;
}

void TLcfgPartyInfo::TickTimer()
{
    if (TimerActive == 0 || TimerFrames <= 0) {
        return;
    }
    --TimerFrames;
    // A remainder of 59 means the seconds have just dropped, as from 600 to 599 frames, where 10
    // becomes 9. The pages are thus chosen anew once a second, not every frame.
    if (TimerFrames % 60 == 59) {
        if (TLcfgSaveData* data = TLcfgSaveData::Current()) {
            data->Map().RefreshPages();
        }
    }
    // Tested after the refresh, so at the last second the pages are chosen while the timer is
    // still active. A timer set to 1 second starts at 119 frames and stops at 59, which remain in
    // TimerFrames.
    if (TimerSeconds() == 0) {
        StopTimer();
    }
}

// ---- counters and the party as a whole ----

bool TLcfgPartyInfo::TurnMatches(int32_t a, int32_t b) const
{
    // Handled apart because a remainder by 0 is undefined. With a = 3 and b = 5, turns 5, 8 and 11
    // match; turn 2 has the same remainder but fails the test against b.
    if (a == 0) {
        return TurnCount == b;
    }
    // Widened: INT32_MIN mod -1 would overflow.
    return TurnCount >= b && int64_t{TurnCount} % a == int64_t{b} % a;
}

int32_t TLcfgPartyInfo::AverageLevel() const
{
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < Size(); ++i) {
        // Members without an actor count neither in the sum nor in the divisor.
        if (const TLcfgPlayerItem* member = MemberAt(i)) {
            sum += member->Level;
            ++count;
        }
    }
    const int64_t average = count > 0 ? sum / count : 0;
    // Levels 3 and 4 average to 3, as the division rounds down. An empty party gives 1.
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgPartyInfo::AverageAgility() const
{
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < Size(); ++i) {
        if (const TLcfgPlayerItem* member = MemberAt(i)) {
            sum += member->EffectiveAgility();
            ++count;
        }
    }
    const int64_t average = count > 0 ? sum / count : 0;
    // The result is never 0, so a caller can divide by it.
    return average == 0 ? 1 : static_cast<int32_t>(average);
}

int32_t TLcfgPartyInfo::Exhaustion() const
{
    // Health weighs twice as much as SP. With HP 50 of 100 and SP 10 of 40, (0.5 * 2 + 0.25) * 100
    // / 3 is cut to 41, and the exhaustion is 59. The shares come from the party's totals, not
    // from an average of each member's share.
    double hp = 0, maxHp = 0, sp = 0, maxSp = 0;
    for (int32_t i = 0; i < Size(); ++i) {
        if (const TLcfgPlayerItem* member = MemberAt(i)) {
            hp += member->Hp;
            maxHp += member->MaxHp();
            sp += member->Sp;
            maxSp += member->MaxSp();
        }
    }
    // A total of 0 counts as 1: SP as the rule has it, HP too (an empty party), so that nothing
    // is divided by zero.
    maxSp = maxSp == 0 ? 1 : maxSp;
    maxHp = maxHp == 0 ? 1 : maxHp;
    // Damaged values (HP far above the maximum) stay inside the integer range.
    const double share = std::clamp(std::trunc((hp / maxHp * 2 + sp / maxSp) * 100 / 3), -1e9, 1e9);
    // A full party gives 0 and an empty one 100. If nobody has any SP, the share stops at 66 and
    // the result is at least 34 while HP is within its maximum.
    return 100 - static_cast<int32_t>(share);
}

// False for an empty party too, so a caller cannot take false to mean that somebody fights
// automatically.
bool TLcfgPartyInfo::AnyoneTakesCommands() const
{
    for (int32_t i = 0; i < Size(); ++i) {
        const TLcfgPlayerItem* member = MemberAt(i);
        if (member != nullptr && member->ActsNormally() && member->Record().AutoBattle == 0) {
            return true;
        }
    }
    return false;
}
