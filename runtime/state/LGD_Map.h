#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_MapServices.h"

class TLcfChipSetItem;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
class TLcfMapGraphicSet;
class TLcfgCharacter;
class TLcfgParty;
class TLcfgShip;

// The runtime state of the map the player character is on: the scroll, the overrides that event
// commands set, and the states of the map's events. It also answers what every character asks
// of the map (size, wrapping, tile passability, who stands where) and loads a map when the
// player character arrives.
class TLcfgMap : public TCatalogBaseItem, public TLcfgPanoramaSource {
public:
    static constexpr int32_t kScreenWidth = 20 * 256;
    static constexpr int32_t kScreenHeight = 15 * 256;
    static constexpr int32_t kSubstitutions = 144;

    TLcfgMap();
    ~TLcfgMap() override;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 38; }
    void Clear() override;

    // The pieces of the world this map state works with; nothing is owned. The services default
    // to ones that do nothing.
    void Connect(TLcfMap& file, const TLcfMapTree& tree, const TLcfDataBase& database);
    void ConnectCharacters(TLcfgParty& party, TLcfgShip& boat, TLcfgShip& ship, TLcfgShip& airship);
    void SetServices(MapServices* services) { m_services = services ? services : &m_noServices; }
    MapServices& Services() const { return *m_services; }
    TLcfMap* File() const { return m_file; }
    const TLcfMapTree* Tree() const { return m_tree; }
    const TLcfDataBase* DataBase() const { return m_database; }
    TLcfgParty* Party() const { return m_party; }
    // Vehicle kind 1 boat, 2 ship, 3 airship; null otherwise.
    TLcfgShip* Vehicle(int32_t kind) const;
    // The map's graphics (chipset and character-set cache), or null when none are attached.
    TLcfMapGraphicSet* Graphics() const;
    // The chipset record in effect, or null.
    const TLcfChipSetItem* ChipSet() const { return m_chipSet; }

    // Loads the player character's map, resetting the map state first when asked.
    void LoadCurrentMap(bool reset);

    void SetScrollX(int32_t value);
    void SetScrollY(int32_t value);
    bool ScrollDown(int32_t amount);
    bool ScrollLeft(int32_t amount);
    bool ScrollRight(int32_t amount);
    bool ScrollUp(int32_t amount);

    int32_t EncounterSteps() const;
    void SetChipset(int32_t id);
    void SetPanorama(const std::string& name, bool loopX, bool loopY, bool autoX, int32_t speedX, bool autoY,
                     int32_t speedY);
    void SubstituteTile(int32_t layer, int32_t oldTile, int32_t newTile);

    int32_t LowerTileAt(int32_t x, int32_t y) const;
    int32_t UpperTileAt(int32_t x, int32_t y) const;
    bool LoopsX() const;
    bool LoopsY() const;
    int32_t Width() const;
    int32_t Height() const;
    bool InMap(int32_t x, int32_t y) const;
    int32_t WrapX(int32_t x) const;
    int32_t WrapY(int32_t y) const;
    // Whether the tile lets character `number` pass in direction bit d (0 down, 1 left,
    // 2 right, 3 up, 4 no single direction).
    bool TilePassable(int32_t x, int32_t y, int32_t number, int32_t d) const;
    // The upper tile of the cell, or the tile of the last tile-shaped event below the hero that
    // stands there (except character `number`) when that one is not "above".
    int32_t EffectiveUpperTile(int32_t x, int32_t y, int32_t number) const;
    int32_t EventIdAt(int32_t x, int32_t y) const;
    // Lower- and upper-layer passage flags of a tile value (0 without a chipset).
    int32_t LowerFlags(int32_t tile) const;
    int32_t UpperFlags(int32_t tile) const;
    int32_t TerrainAt(int32_t x, int32_t y) const;

    int32_t CharacterCount() const;
    TLcfgCharacter* CharacterAt(int32_t index) const;

    // The panorama settings in effect: the command's when it named one, else the map file's.
    TLcfgPanoramaMap PanoramaMap() const override;

    // Every event selects its page again (after a change of switches, variables, items, the
    // party or the timer's seconds).
    void RefreshPages() { Events.RefreshPages(); }

    int32_t ScrollX = 0;                                     // 1
    int32_t ScrollY = 0;                                     // 2
    int32_t EncounterStepsOverride = -1;                     // 3
    int32_t ChipsetOverride = 0;                             // 5
    TLcfgEvent Events;                                       // 11
    std::array<uint8_t, kSubstitutions> LowerSubstitution{}; // 21, always
    std::array<uint8_t, kSubstitutions> UpperSubstitution{}; // 22, always
    std::string PanoramaName;                                // 32
    uint8_t PanoramaLoopX = 0;                               // 33
    uint8_t PanoramaLoopY = 0;                               // 34
    uint8_t PanoramaAutoScrollX = 0;                         // 35
    int32_t PanoramaSpeedX = 0;                              // 36
    uint8_t PanoramaAutoScrollY = 0;                         // 37
    int32_t PanoramaSpeedY = 0;                              // 38

protected:
    void Loaded() override;

private:
    void resetState();
    void lookUpChipSet();
    bool scrollBy(int32_t dx, int32_t dy);
    // Whether the saved events belong to the loaded map file (the save counts agree).
    bool savedEventsMatch() const;

    TLcfMap* m_file = nullptr;
    const TLcfMapTree* m_tree = nullptr;
    const TLcfDataBase* m_database = nullptr;
    TLcfgParty* m_party = nullptr;
    std::array<TLcfgShip*, 3> m_vehicles{};
    const TLcfChipSetItem* m_chipSet = nullptr;
    MapServices m_noServices;
    MapServices* m_services = &m_noServices;
};
