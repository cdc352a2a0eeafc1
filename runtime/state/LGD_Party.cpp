/*
 * Moves the party leader on the field together with the view and the vehicle ridden. Boarding,
 * Aboard, Leaving and VehicleType decide, in most overrides here, whether a call goes to the
 * vehicle or to the base character. The view hangs on one relation, scroll = position * 256 - pan:
 * SetPosition sets it outright on the same map, and Update shifts pan and scroll together toward
 * the targets that StartPan and ResetPan set. Distances are in 1/16 pixel, 256 to a tile. Much of
 * the work needs m_map, and the methods test it for null first.
 */
#include "runtime/state/LGD_Party.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/input/MultiInput.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Ship.h"

TLcfgParty::TLcfgParty() : TLcfgCharacter(0)
{
    TLcfgParty::Clear();
}

// Ties each saved field to its chunk id. The default given with a field equals the value Clear
// assigns, so the two places have to change together. Ids not listed go to the base character, so
// a new id here must not be one the base uses.
void TLcfgParty::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 101:
        d.ByteDefault(Boarding, 0).Named("boarding");
        break;
    case 102:
        d.ByteDefault(Aboard, 0).Named("aboard");
        break;
    case 103:
        d.Int(VehicleType, 0).Named("vehicleType");
        break;
    case 104:
        d.ByteDefault(Leaving, 0).Named("leaving");
        break;
    case 105:
        d.Int(SavedSpeed, 4).Named("savedSpeed");
        break;
    case 108:
        d.ByteDefault(MenuRequested, 0).Named("menuRequested");
        break;
    case 111:
        d.ByteDefault(CameraFollows, 1).Named("cameraFollows");
        break;
    case 112:
        d.Int(PanX, kPanX).Named("panX");
        break;
    case 113:
        d.Int(PanY, kPanY).Named("panY");
        break;
    case 114:
        d.Int(PanTargetX, kPanX).Named("panTargetX");
        break;
    case 115:
        d.Int(PanTargetY, kPanY).Named("panTargetY");
        break;
    case 121:
        d.Int(PanSpeed, 16).Named("panSpeed");
        break;
    case 124:
        d.Int(EncounterCounter, 0).Named("encounterCounter");
        break;
    case 125:
        d.ByteDefault(EncounterPending, 0).Named("encounterPending");
        break;
    case 131:
        d.Int(MapSaveCount, 0).Named("mapSaveCount");
        break;
    case 132:
        d.Int(DatabaseSaveCount, 0).Named("databaseSaveCount");
        break;
    default:
        TLcfgCharacter::Describe(id, d, forReading);
        break;
    }
}

void TLcfgParty::Clear()
{
    TLcfgCharacter::Clear();
    // Set after the base Clear, so that 4 stands whatever speed the base assigns.
    MoveSpeed = 4;
    Boarding = Aboard = Leaving = 0;
    VehicleType = 0;
    SavedSpeed = 4;
    MenuRequested = 0;
    CameraFollows = 1;
    PanX = PanTargetX = kPanX;
    PanY = PanTargetY = kPanY;
    PanSpeed = 16;
    EncounterCounter = 0;
    EncounterPending = 0;
    MapSaveCount = DatabaseSaveCount = 0;
}

void TLcfgParty::Loaded()
{
    // A map state without its map file (tools, the save data on its own) has no map to load.
    if (m_map != nullptr && m_map->File() != nullptr) {
        m_map->LoadCurrentMap(true);
    }
}

void TLcfgParty::SaveToStream(TCatalogWriter& stream)
{
    // The counts are copied before the base writes the chunks, or the stream would carry those of
    // an earlier save. Without a map file or database the field keeps the value it had.
    if (m_map != nullptr && m_map->File() != nullptr) {
        MapSaveCount = m_map->File()->SaveCount;
    }
    if (m_map != nullptr && m_map->DataBase() != nullptr) {
        DatabaseSaveCount = m_map->DataBase()->System.SaveCount;
    }
    TLcfgCharacter::SaveToStream(stream);
}

// Goes by VehicleType alone and does not look at Boarding or Aboard, so callers test those flags
// themselves before they hand work to the vehicle.
TLcfgShip* TLcfgParty::RiddenVehicle() const
{
    return m_map != nullptr ? m_map->Vehicle(VehicleType) : nullptr;
}

bool TLcfgParty::CollidesWith(const TLcfgCharacter& other, bool tileBlocks) const
{
    // Compared by address: the airship does not block the party, wherever it stands, while the
    // boat and the ship follow the common rule.
    if (m_map != nullptr && &other == m_map->Vehicle(TLcfgShip::kAirship)) {
        return false;
    }
    return TLcfgCharacter::CollidesWith(other, tileBlocks);
}

bool TLcfgParty::CanMove(bool hasSource, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    // Only Aboard counts here, not Boarding: the step onto the vehicle is still judged by the
    // party's own rule, since Update sets Aboard after that step has ended.
    if (Aboard != 0) {
        if (TLcfgShip* vehicle = RiddenVehicle()) {
            return vehicle->CanMove(hasSource, fromX, fromY, toX, toY);
        }
    }
    return TLcfgCharacter::CanMove(hasSource, fromX, fromY, toX, toY);
}

void TLcfgParty::SetSprite(const std::string& name, int32_t index)
{
    // From the start of boarding a sprite change is meant for the vehicle. RefreshSprite calls the
    // base version directly, so the leader's own picture still reaches the party while it rides.
    if (Aboard != 0 || Boarding != 0) {
        if (TLcfgShip* vehicle = RiddenVehicle()) {
            vehicle->SetSprite(name, index);
            return;
        }
    }
    TLcfgCharacter::SetSprite(name, index);
}

void TLcfgParty::RefreshSprite()
{
    if (m_map == nullptr) {
        return;
    }
    std::string name;
    int32_t index = 0;
    bool transparent = false;
    if (m_map->Services().LeaderSprite(name, index, transparent)) {
        TLcfgCharacter::SetSprite(name, index);
        Transparency = transparent ? 3 : 0;
    } else {
        SpriteName.clear();
        SpriteIndex = 0;
    }
}

void TLcfgParty::ResetPattern()
{
    AnimFrame = 1;
    AnimCount = 0;
}

void TLcfgParty::SetPosition(int32_t mapId, int32_t x, int32_t y)
{
    // Read before the base call, which takes the new map id; the comparison below needs the old
    // one.
    const int32_t oldMap = MapId;
    TLcfgCharacter::SetPosition(mapId, x, y);
    EncounterCounter = 0;
    MenuRequested = 0;
    // The ridden vehicle moves along, even to another map, so the party does not arrive without
    // it.
    if (Aboard != 0) {
        if (TLcfgShip* vehicle = RiddenVehicle()) {
            vehicle->SetPosition(mapId, x, y);
        }
    }
    if (m_map == nullptr) {
        return;
    }
    // On the same map nothing is reloaded; only the view is placed. At X = 20 with the default pan
    // the scroll becomes 5120 - 2304 = 2816, which is 11 tiles.
    if (mapId == oldMap) {
        m_map->SetScrollX(X * 256 - PanX);
        m_map->SetScrollY(Y * 256 - PanY);
        m_map->Services().PlacePanorama(m_map->ScrollX, m_map->ScrollY);
    } else {
        ResetPattern();
        m_map->LoadCurrentMap(true);
        MapServices& services = m_map->Services();
        if (const TLcfMapTree* tree = m_map->Tree()) {
            if (const TLcfMusic* music = tree->MusicToPlay(mapId)) {
                // While riding, the new map's music is not played but handed over as the music to
                // return to, so the vehicle's music goes on.
                if (Aboard != 0) {
                    services.SetVehicleReturnMusic(*music);
                } else {
                    services.PlayMusic(*music, true);
                }
            }
            // An empty result means the tree has nothing to say for this map, and the present
            // setting stays. The same holds for the settings below.
            if (std::optional<bool> allowed = tree->Allowed(mapId, TLcfMapSetting::Teleport)) {
                services.SetTeleportAllowed(*allowed);
            }
            if (std::optional<bool> allowed = tree->Allowed(mapId, TLcfMapSetting::Escape)) {
                services.SetEscapeAllowed(*allowed);
            }
            if (std::optional<bool> allowed = tree->Allowed(mapId, TLcfMapSetting::Save)) {
                services.SetSaveAllowed(*allowed);
            }
            if (std::optional<std::string> backdrop = tree->Backdrop(mapId)) {
                services.SetBattleBackground(*backdrop);
            }
        }
    }
    RefreshSprite();
}

void TLcfgParty::Update()
{
    if (Active == 0 || UpdatedThisFrame != 0) {
        return;
    }
    TLcfgCharacter::Update();
    // Fetched after the base update, so that a vehicle type changed during it is the one used
    // below.
    TLcfgShip* vehicle = RiddenVehicle();
    // The step onto the vehicle has ended, so boarding turns into riding. This comes before
    // FollowParty, so the vehicle follows from this same frame on.
    if (Boarding != 0 && RemainingStep == 0) {
        Boarding = 0;
        Aboard = 1;
        Facing = CharacterDirection::Left;
        if (vehicle != nullptr) {
            MoveSpeed = vehicle->MoveSpeed;
        }
    }
    if (Leaving != 0 && RemainingStep == 0) {
        Leaving = 0;
    }
    if (Aboard != 0 && vehicle != nullptr) {
        vehicle->FollowParty(*this);
    }
    if (m_map == nullptr) {
        return;
    }
    // The pan moves toward its target; at the map's edge the scroll, and so the pan, stays.
    if (PanX != PanTargetX) {
        // The min and max stop the last step at the target, so the pan cannot swing around it.
        const int32_t next =
            PanX < PanTargetX ? std::min(PanX + PanSpeed, PanTargetX) : std::max(PanX - PanSpeed, PanTargetX);
        // A smaller pan means a larger scroll, so a falling PanX moves the view right. From 2304
        // toward 2048 at speed 16, next is 2288 and the view scrolls right by 16, for 16 frames.
        const bool scrolled = next < PanX ? m_map->ScrollRight(PanX - next) : m_map->ScrollLeft(next - PanX);
        if (scrolled) {
            PanX = next;
        }
    }
    if (PanY != PanTargetY) {
        const int32_t next =
            PanY < PanTargetY ? std::min(PanY + PanSpeed, PanTargetY) : std::max(PanY - PanSpeed, PanTargetY);
        const bool scrolled = next < PanY ? m_map->ScrollDown(PanY - next) : m_map->ScrollUp(next - PanY);
        if (scrolled) {
            PanY = next;
        }
    }
    // Cancel opens the menu on the field; so does a pad's menu button, which nothing else reads.
    const MapServices& services = m_map->Services();
    if (services.Triggered(TMultiInput::Cancel | TMultiInput::Menu) && services.MenuAllowed() &&
        !services.MessageVisible() && !services.InterpreterRunning()) {
        MenuRequested = 1;
    }
}

void TLcfgParty::Draw(TVelinBoard& board)
{
    if (Aboard == 0 && Hidden == 0) {
        TLcfgCharacter::Draw(board);
    }
}

// ---- pan ----

namespace {
// A pan target moved by a distance in 1/16 pixel, held within 32 bits: a script may ask for any
// number of tiles.
int32_t movedTarget(int32_t target, int64_t distance)
{
    // The sum is formed in 64 bits; in 32 bits it could overflow before the clamp.
    return static_cast<int32_t>(std::clamp<int64_t>(target + distance, INT32_MIN, INT32_MAX));
}
} // namespace

// Moves the target, not the pan, so a second call during a pan adds to the first. Directions 0 to
// 3 move the view up, right, down and left: two tiles right take PanTargetX from 2304 to 2304 -
// 512 = 1792. Another direction changes only the speed.
void TLcfgParty::StartPan(int32_t direction, int32_t tiles, int32_t speed)
{
    const int64_t distance = int64_t{tiles} * 256;
    switch (direction) {
    case 0:
        PanTargetY = movedTarget(PanTargetY, distance);
        break;
    case 1:
        PanTargetX = movedTarget(PanTargetX, -distance);
        break;
    case 2:
        PanTargetY = movedTarget(PanTargetY, -distance);
        break;
    case 3:
        PanTargetX = movedTarget(PanTargetX, distance);
        break;
    default:
        break;
    }
    PanSpeed = kPanSpeed[static_cast<size_t>(SpeedIndex(speed))];
}

// The view glides back through Update; it does not jump.
void TLcfgParty::ResetPan(int32_t speed)
{
    PanTargetX = kPanX;
    PanTargetY = kPanY;
    PanSpeed = kPanSpeed[static_cast<size_t>(SpeedIndex(speed))];
}

int32_t TLcfgParty::PanFramesLeft() const
{
    // Guards the divisions below against a speed of 0.
    if (PanSpeed <= 0) {
        return 0;
    }
    // Rounded up, since a last partial step takes a whole frame: a distance of 250 at speed 16
    // gives 265 / 16 = 16. Both axes move in the same frame, so the longer one decides.
    const int64_t x = (std::abs(int64_t{PanTargetX} - PanX) + PanSpeed - 1) / PanSpeed;
    const int64_t y = (std::abs(int64_t{PanTargetY} - PanY) + PanSpeed - 1) / PanSpeed;
    return static_cast<int32_t>(std::min<int64_t>(std::max(x, y), INT32_MAX));
}

void TLcfgParty::SetPanX(int32_t value)
{
    // With pan and target equal, Update has nothing left to move. The scroll is not touched here.
    PanX = PanTargetX = value;
}

void TLcfgParty::SetPanY(int32_t value)
{
    PanY = PanTargetY = value;
}
