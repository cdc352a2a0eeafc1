/*
 * Holds the state of the current map: scroll position, overrides of chipset, panorama, tiles and
 * encounter steps, and the events. Connect and ConnectCharacters must run before LoadCurrentMap,
 * which reads the map file, places the view around the player character and rebuilds the events.
 * Overrides are kept apart from the file's data and consulted when a value is asked for, so
 * dropping one brings the file's value back. The tile queries feed one another: substituted tile
 * numbers give chipset flags, and these together with events shown as tiles decide passability.
 */
#include "runtime/state/LGD_Map.h"

#include <algorithm>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/platform/Exception.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"

TLcfgMap::TLcfgMap()
{
    // Set before any event exists, because CreateItem hands this pointer to each item it makes.
    Events.SetMapState(this);
    resetState();
}

TLcfgMap::~TLcfgMap() = default;

void TLcfgMap::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Int(ScrollX, 0).Named("scrollX");
        break;
    case 2:
        d.Int(ScrollY, 0).Named("scrollY");
        break;
    case 3:
        d.Int(EncounterStepsOverride, -1).Named("encounterSteps");
        break;
    case 5:
        d.Int(ChipsetOverride, 0).Named("chipset");
        break;
    case 11:
        // Event states saved with another version of the map file are not applied to it: the
        // events keep what the map load made of them.
        if (!forReading || savedEventsMatch()) {
            d.Object(Events).Named("events");
        }
        break;
    case 21:
        d.Block(LowerSubstitution).Named("lowerSubstitution");
        break;
    case 22:
        d.Block(UpperSubstitution).Named("upperSubstitution");
        break;
    case 32:
        d.OptString(PanoramaName).Named("panoramaName");
        break;
    case 33:
        d.ByteDefault(PanoramaLoopX, 0).Named("panoramaLoopX");
        break;
    case 34:
        d.ByteDefault(PanoramaLoopY, 0).Named("panoramaLoopY");
        break;
    case 35:
        d.ByteDefault(PanoramaAutoScrollX, 0).Named("panoramaAutoX");
        break;
    case 36:
        d.Int(PanoramaSpeedX, 0).Named("panoramaSpeedX");
        break;
    case 37:
        d.ByteDefault(PanoramaAutoScrollY, 0).Named("panoramaAutoY");
        break;
    case 38:
        d.Int(PanoramaSpeedY, 0).Named("panoramaSpeedY");
        break;
    default:
        break;
    }
}

void TLcfgMap::Clear()
{
    resetState();
    // A load keeps the events the player character's map load built; the saved list replaces
    // them only when it belongs to this map file.
    if (!Loading()) {
        Events.Clear();
    }
}

void TLcfgMap::Loaded()
{
    // The chipset pointer is not saved; it follows from the override, which has been read by now.
    lookUpChipSet();
}

void TLcfgMap::resetState()
{
    ScrollX = ScrollY = 0;
    // -1 means no override, as 0 is a value a script may set.
    EncounterStepsOverride = -1;
    ChipsetOverride = 0;
    // Each tile stands for itself at first, so the tables can be applied without asking whether
    // anything was substituted.
    for (int32_t i = 0; i < kSubstitutions; ++i) {
        LowerSubstitution[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        UpperSubstitution[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    PanoramaName.clear();
    PanoramaLoopX = PanoramaLoopY = PanoramaAutoScrollX = PanoramaAutoScrollY = 0;
    PanoramaSpeedX = PanoramaSpeedY = 0;
}

void TLcfgMap::Connect(TLcfMap& file, const TLcfMapTree& tree, const TLcfDataBase& database)
{
    // Only the addresses are kept: the three objects belong to the caller and must outlive their
    // use here.
    m_file = &file;
    m_tree = &tree;
    m_database = &database;
}

void TLcfgMap::ConnectCharacters(TLcfgParty& party, TLcfgShip& boat, TLcfgShip& ship, TLcfgShip& airship)
{
    m_party = &party;
    // The order fixes the vehicle kinds: 1 is the boat, 2 the ship and 3 the airship.
    m_vehicles = {&boat, &ship, &airship};
    for (TLcfgCharacter* character : {static_cast<TLcfgCharacter*>(&party), static_cast<TLcfgCharacter*>(&boat),
                                      static_cast<TLcfgCharacter*>(&ship), static_cast<TLcfgCharacter*>(&airship)}) {
        character->SetMapState(this);
    }
}

TLcfgShip* TLcfgMap::Vehicle(int32_t kind) const
{
    return kind >= 1 && kind <= 3 ? m_vehicles[static_cast<size_t>(kind - 1)] : nullptr;
}

TLcfMapGraphicSet* TLcfgMap::Graphics() const
{
    return m_file != nullptr ? MapGraphicsOf(*m_file) : nullptr;
}

bool TLcfgMap::savedEventsMatch() const
{
    // The player character's state carries the save count of the map file it was saved with; an
    // equal count means that the event ids and pages are still the same.
    return m_party != nullptr && m_file != nullptr && m_party->MapSaveCount == m_file->SaveCount;
}

void TLcfgMap::lookUpChipSet()
{
    m_chipSet = nullptr;
    if (m_database == nullptr || m_file == nullptr) {
        return;
    }
    // An override of 0 means the map file's own chipset.
    const int32_t id = ChipsetOverride != 0 ? ChipsetOverride : m_file->ChipSet;
    m_chipSet = m_database->ChipSet.Find(id);
    // The graphics are loaded here only for an override that the database knows; an unknown id
    // leaves them as they are and the chipset null.
    if (ChipsetOverride != 0 && m_chipSet != nullptr) {
        if (TLcfMapGraphics* graphics = m_file->Graphics()) {
            graphics->LoadChipSet(ChipsetOverride);
        }
    }
}

// Without reset, the overrides of panorama, chipset and tiles survive the load. The scroll
// position is computed anew either way.
void TLcfgMap::LoadCurrentMap(bool reset)
{
    if (reset) {
        resetState();
    }
    if (m_party == nullptr || m_file == nullptr || m_party->MapId == 0) {
        throw Exception("無効なマップが指定されました。");
    }
    // The file must be read first: the scroll limits, chipset and events below all come from it.
    Services().LoadMapFile(*m_file, m_party->MapId);
    m_party->RefreshSprite();
    m_party->SetPanX(TLcfgParty::kPanX);
    m_party->SetPanY(TLcfgParty::kPanY);
    // Positions are in 1/256 of a tile. With the hero at X 10 and a PanX of 2048, say, the view
    // starts at 2560 - 2048 = 512, the third column, before wrapping or clamping.
    SetScrollX(m_party->X * 256 - m_party->PanX);
    SetScrollY(m_party->Y * 256 - m_party->PanY);
    // After the scroll is set, as the panorama is placed by it.
    Services().ResetPanorama(ScrollX, ScrollY);
    lookUpChipSet();
    Events.Clear();
    for (int32_t i = 0; i < m_file->Events.Count(); ++i) {
        // Item makes the missing event through CreateItem, which already selects its page, so the
        // events are complete when the loop ends.
        Events.Item(m_file->Events.ItemAt(i)->Number);
    }
}

// ---- scrolling ----

void TLcfgMap::SetScrollX(int32_t value)
{
    const int32_t size = Width() * 256;
    if (LoopsX() && size > 0) {
        // The second remainder is for negative values, since % keeps the sign: on a map of 20
        // tiles, -256 % 5120 is -256, and adding 5120 gives 4864, the last column.
        ScrollX = ((value % size) + size) % size;
    } else {
        // A map narrower than the screen stays at its left edge.
        ScrollX = std::max(0, std::min(value, size - kScreenWidth));
    }
}

void TLcfgMap::SetScrollY(int32_t value)
{
    const int32_t size = Height() * 256;
    if (LoopsY() && size > 0) {
        ScrollY = ((value % size) + size) % size;
    } else {
        // The lower limit is applied last, so a map shorter than the screen gets 0 and not a
        // negative position.
        ScrollY = std::max(0, std::min(value, size - kScreenHeight));
    }
}

// Returns whether the view moved at all, so a caller can tell when it has reached the edge. An
// axis with an amount of 0 is not touched.
bool TLcfgMap::scrollBy(int32_t dx, int32_t dy)
{
    const int32_t oldX = ScrollX, oldY = ScrollY;
    if (dx != 0) {
        SetScrollX(ScrollX + dx);
    }
    if (dy != 0) {
        SetScrollY(ScrollY + dy);
    }
    if (ScrollX == oldX && ScrollY == oldY) {
        return false;
    }
    // Told only after a real move; it receives the amounts asked for, even if the edge cut the
    // move short.
    Services().Scrolled(dx, dy);
    return true;
}

bool TLcfgMap::ScrollDown(int32_t amount)
{
    return scrollBy(0, amount);
}

bool TLcfgMap::ScrollLeft(int32_t amount)
{
    return scrollBy(-amount, 0);
}

bool TLcfgMap::ScrollRight(int32_t amount)
{
    return scrollBy(amount, 0);
}

bool TLcfgMap::ScrollUp(int32_t amount)
{
    return scrollBy(0, -amount);
}

// ---- overrides ----

int32_t TLcfgMap::EncounterSteps() const
{
    // A set value wins, 0 included. Otherwise the map tree decides by the hero's map, and a map
    // missing there gives 0.
    if (EncounterStepsOverride != -1) {
        return EncounterStepsOverride;
    }
    if (m_tree == nullptr || m_party == nullptr) {
        return 0;
    }
    const TLcfMapTreeItem* node = m_tree->Find(m_party->MapId);
    return node != nullptr ? node->EncounterSteps : 0;
}

void TLcfgMap::SetChipset(int32_t id)
{
    ChipsetOverride = id;
    // Looked up at once, so that passability and terrain follow the new chipset from the next
    // query on.
    lookUpChipSet();
}

void TLcfgMap::SetPanorama(const std::string& name, bool loopX, bool loopY, bool autoX, int32_t speedX, bool autoY,
                           int32_t speedY)
{
    // Compared before the name is overwritten. Setting the same picture with other speeds keeps
    // its present position; only another picture starts from the scroll position.
    const bool changed = name != PanoramaName;
    PanoramaName = name;
    PanoramaLoopX = loopX;
    PanoramaLoopY = loopY;
    PanoramaAutoScrollX = autoX;
    PanoramaSpeedX = speedX;
    PanoramaAutoScrollY = autoY;
    PanoramaSpeedY = speedY;
    if (changed) {
        Services().ResetPanorama(ScrollX, ScrollY);
    }
}

void TLcfgMap::SubstituteTile(int32_t layer, int32_t oldTile, int32_t newTile)
{
    std::array<uint8_t, kSubstitutions>& table = layer == 0 ? LowerSubstitution : UpperSubstitution;
    // Matches what the entries now show, not their index, so substitutions chain: after 3 to 7 and
    // then 7 to 9, tiles 3 and 7 both show 9. To find the original again, the index still names
    // it.
    for (uint8_t& entry : table) {
        if (entry == oldTile) {
            entry = static_cast<uint8_t>(newTile);
        }
    }
}

TLcfgPanoramaMap TLcfgMap::PanoramaMap() const
{
    TLcfgPanoramaMap panorama;
    // The override replaces the file's panorama as a whole, so the loops and speeds of the two are
    // never mixed.
    if (!PanoramaName.empty()) {
        panorama.Used = true;
        panorama.Name = PanoramaName;
        panorama.LoopX = PanoramaLoopX;
        panorama.LoopY = PanoramaLoopY;
        panorama.AutoScrollX = PanoramaAutoScrollX;
        panorama.SpeedX = PanoramaSpeedX;
        panorama.AutoScrollY = PanoramaAutoScrollY;
        panorama.SpeedY = PanoramaSpeedY;
    } else if (m_file != nullptr) {
        panorama.Used = m_file->PanoramaUsed != 0;
        panorama.Name = m_file->PanoramaName;
        panorama.LoopX = m_file->PanoramaLoopX;
        panorama.LoopY = m_file->PanoramaLoopY;
        panorama.AutoScrollX = m_file->PanoramaAutoX;
        panorama.SpeedX = m_file->PanoramaSpeedX;
        panorama.AutoScrollY = m_file->PanoramaAutoY;
        panorama.SpeedY = m_file->PanoramaSpeedY;
    }
    // Size, wrapping and scroll come from the map itself, whichever panorama was taken.
    panorama.Width = Width();
    panorama.Height = Height();
    panorama.WrapsX = LoopsX();
    panorama.WrapsY = LoopsY();
    panorama.ScrollX = ScrollX;
    panorama.ScrollY = ScrollY;
    return panorama;
}

// ---- tiles ----

bool TLcfgMap::LoopsX() const
{
    return m_file != nullptr && (m_file->Wrap & TLcfMap::kWrapHorizontal) != 0;
}

bool TLcfgMap::LoopsY() const
{
    return m_file != nullptr && (m_file->Wrap & TLcfMap::kWrapVertical) != 0;
}

int32_t TLcfgMap::Width() const
{
    return m_file != nullptr ? m_file->Width : 0;
}

int32_t TLcfgMap::Height() const
{
    return m_file != nullptr ? m_file->Height : 0;
}

bool TLcfgMap::InMap(int32_t x, int32_t y) const
{
    // A looping axis accepts any coordinate, so callers must still wrap it before reading a cell.
    return (LoopsX() || (x >= 0 && x < Width())) && (LoopsY() || (y >= 0 && y < Height()));
}

int32_t TLcfgMap::WrapX(int32_t x) const
{
    const int32_t size = Width();
    // Off a looping axis the value is returned as it is and may lie outside the map.
    return LoopsX() && size > 0 ? ((x % size) + size) % size : x;
}

int32_t TLcfgMap::WrapY(int32_t y) const
{
    const int32_t size = Height();
    return LoopsY() && size > 0 ? ((y % size) + size) % size : y;
}

int32_t TLcfgMap::LowerTileAt(int32_t x, int32_t y) const
{
    // Coordinates are not wrapped here; on a looping map the caller does that first.
    if (m_file == nullptr || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return 0;
    }
    const int32_t tile = m_file->Lower.Cell(x, y);
    const int32_t index = tile - 5000;
    // Only the range from 5000 is substituted: with entry 3 set to 7, tile 5003 reads as 5007.
    // Other numbers pass through unchanged.
    return index >= 0 && index < kSubstitutions ? 5000 + LowerSubstitution[static_cast<size_t>(index)] : tile;
}

int32_t TLcfgMap::UpperTileAt(int32_t x, int32_t y) const
{
    if (m_file == nullptr || x < 0 || y < 0 || x >= Width() || y >= Height()) {
        // Off the map the result is the first upper tile number, so it still has an index into the
        // upper flags.
        return 10000;
    }
    const int32_t tile = m_file->Upper.Cell(x, y);
    const int32_t index = tile - 10000;
    return index >= 0 && index < kSubstitutions ? 10000 + UpperSubstitution[static_cast<size_t>(index)] : tile;
}

int32_t TLcfgMap::LowerFlags(int32_t tile) const
{
    // Without a chipset every tile has no flags, and TilePassable then lets nothing through.
    return m_chipSet != nullptr ? m_chipSet->LowerFlagsOf(tile) : 0;
}

int32_t TLcfgMap::UpperFlags(int32_t tile) const
{
    return m_chipSet != nullptr ? m_chipSet->UpperFlagsOf(tile) : 0;
}

int32_t TLcfgMap::TerrainAt(int32_t x, int32_t y) const
{
    // Off the map there is no tile: its terrain is none, not that of tile number 0.
    if (m_chipSet == nullptr || !InMap(x, y)) {
        return 0;
    }
    return m_chipSet->TerrainOf(LowerTileAt(WrapX(x), WrapY(y)));
}

// The upper tile that counts at a place, with events shown as tiles taken into account. The number
// names an event to leave out, so a moving event is not blocked by its own tile.
int32_t TLcfgMap::EffectiveUpperTile(int32_t x, int32_t y, int32_t number) const
{
    int32_t upper = UpperTileAt(x, y);
    for (int32_t i = Events.Count() - 1; i >= 0; --i) {
        const TLcfgEventItem& event = *Events.ItemAt(i);
        // An erased event neither shows nor collides, so its tile does not count either.
        if (event.Active == 0 || event.Through != 0 || event.Layer != 0 || !event.SpriteName.empty() ||
            event.Number == number || event.X != x || event.Y != y) {
            continue;
        }
        // An event without a sprite name shows an upper tile: SpriteIndex 5 is tile 10005. If that
        // tile lies above characters, the map's own tile is kept; either way the search ends with
        // this event, the last in the list that fits.
        const int32_t tile = 10000 + event.SpriteIndex;
        if ((UpperFlags(tile) & TLcfChipSetItem::Above) == 0) {
            upper = tile;
        }
        break;
    }
    return upper;
}

// The upper tile is asked first and can refuse alone. If it permits and is not drawn above
// characters, it also decides alone, as a bridge does over water; otherwise the lower tile must
// permit too.
bool TLcfgMap::TilePassable(int32_t x, int32_t y, int32_t number, int32_t d) const
{
    const int32_t lower = LowerTileAt(x, y);
    const int32_t upper = EffectiveUpperTile(x, y, number);
    const int32_t lowerFlags = LowerFlags(lower);
    const int32_t upperFlags = UpperFlags(upper);
    constexpr int32_t kDirections = TLcfChipSetItem::PassAll;
    constexpr int32_t kAbove = TLcfChipSetItem::Above;
    // Direction 4 means no particular one: a single open direction is enough.
    if (d == 4) {
        if ((upperFlags & kDirections) == 0) {
            return false;
        }
        if ((upperFlags & kAbove) == 0 || (lowerFlags & kDirections) != 0) {
            return true;
        }
    } else {
        // Directions 0 to 3 map to the bits 1, 2, 4 and 8; other values are clamped, so -1 is
        // tested as 0.
        const int32_t bit = 1 << std::clamp(d, 0, 3);
        if ((upperFlags & bit) == 0) {
            return false;
        }
        if ((upperFlags & kAbove) == 0 || (lowerFlags & bit) != 0) {
            return true;
        }
    }
    // An edge tile: only the inner shapes of an autotile let a character through.
    if ((lowerFlags & TLcfChipSetItem::Edge) == 0) {
        return false;
    }
    // Tile numbers run in blocks of 50 shapes, so the remainder is the shape: 4071 % 50 = 21 lets
    // a character through.
    switch (lower % 50) {
    case 20:
    case 21:
    case 22:
    case 23:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 42:
    case 43:
    case 45:
    case 46:
        return true;
    default:
        return false;
    }
}

int32_t TLcfgMap::EventIdAt(int32_t x, int32_t y) const
{
    // The last event in the list wins when several share a place. Erased and passable events are
    // found as well, and 0 means none.
    for (int32_t i = Events.Count() - 1; i >= 0; --i) {
        const TLcfgEventItem& event = *Events.ItemAt(i);
        if (event.X == x && event.Y == y) {
            return event.Number;
        }
    }
    return 0;
}

int32_t TLcfgMap::CharacterCount() const
{
    int32_t count = Events.Count();
    if (m_party == nullptr) {
        return count;
    }
    ++count;
    // Vehicles on other maps are left out. CharacterAt must apply the same test, or its indexes
    // and this count drift apart.
    for (const TLcfgShip* vehicle : m_vehicles) {
        count += vehicle != nullptr && vehicle->MapId == m_party->MapId ? 1 : 0;
    }
    return count;
}

TLcfgCharacter* TLcfgMap::CharacterAt(int32_t index) const
{
    if (index < Events.Count()) {
        return index >= 0 ? Events.ItemAt(index) : nullptr;
    }
    if (m_party == nullptr) {
        return nullptr;
    }
    // The numbering is events, then the hero, then the vehicles present: with 3 events, indexes 0
    // to 2 are events, 3 is the hero and 4 the first vehicle on this map.
    index -= Events.Count();
    if (index == 0) {
        return m_party;
    }
    for (TLcfgShip* vehicle : m_vehicles) {
        // The index goes down only for a vehicle that is present, because && stops before it
        // otherwise. With 2 left and the boat elsewhere, the ship brings it to 1 and the airship
        // to 0, so the airship is returned.
        if (vehicle != nullptr && vehicle->MapId == m_party->MapId && --index == 0) {
            return vehicle;
        }
    }
    return nullptr;
}
