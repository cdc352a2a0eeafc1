#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_MapTreeItem.h"

// The settings a map takes from the nearest node up the tree that does not say "as the parent".
enum class TLcfMapSetting { Music, Backdrop, Teleport, Escape, Save };

// The tree of maps and areas ("NORVALE_RT.lmt"), numbered by map number, 0 the root. Besides
// the nodes the file holds the editor's tree order, one integer the runtime does not use, and
// the start positions.
class TLcfMapTree : public TCatalogList<TLcfMapTreeItem> {
public:
    static constexpr const char* kFileName = "NORVALE_RT.lmt";
    static constexpr const char* kMagic = "LcfMapTree";

    TLcfMapTree();

    // The nodes, the tree order, the unused integer and the start positions.
    void Clear();

    // Reads the file. A missing file raises EFOpenError; a broken one the stream read error,
    // or the map error for a tree order naming no node. A failed load leaves the tree empty.
    void LoadFromFile(const std::string& path);
    void LoadFromMemory(std::span<const uint8_t> file);
    // The file's bytes; saving changes nothing in the tree.
    std::vector<uint8_t> SaveToMemory();
    void SaveToFile(const std::string& path);

    // The node that decides the setting for a map: its own node or the nearest one up the tree
    // whose value is not 0; null when none up to the root has a value.
    const TLcfMapTreeItem* DecidingNode(int32_t map, TLcfMapSetting setting) const;
    // The music entering the map plays: the deciding node's music when its mode is 2, otherwise
    // null (the music playing goes on).
    const TLcfMusic* MusicToPlay(int32_t map) const;
    // The battle backdrop override entering the map sets: empty (cleared, the terrain's backdrop)
    // or the name of a mode-2 node; nothing when no node decides and the override stays.
    std::optional<std::string> Backdrop(int32_t map) const;
    // Teleport, escape or save: allowed exactly when the deciding value is 1; nothing when no
    // node decides and the current setting stays.
    std::optional<bool> Allowed(int32_t map, TLcfMapSetting setting) const;
    // The candidate troops for an encounter at tile (x, y) of the map: the map's own, then those
    // of each area on it (in tree number order) whose rectangle holds the tile.
    std::vector<int32_t> EncounterTroops(int32_t map, int32_t x, int32_t y) const;

    std::vector<int32_t> TreeOrder; // map numbers, each naming a node
    int32_t Unused = 0;
    TLcfMapStartPosition StartPosition;
};
