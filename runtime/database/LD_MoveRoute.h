#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_MoveRouteItem.h"

// A move route: a command block, decoded into its commands, and whether it repeats and skips
// what cannot be done. Loading decodes the block after the chunks are read; saving encodes the
// commands into the block before the chunks are written.
class TLcfMoveRoute : public TCatalogBaseItem {
public:
    TLcfMoveRoute() = default;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 22; }
    void Clear() override;
    void LoadFromStream(TCatalogReader& stream) override;
    void SaveToStream(TCatalogWriter& stream) override;

    int32_t Count() const { return static_cast<int32_t>(m_commands.size()); }
    // The command at index; an index outside the route gives an empty command (code 0).
    const TLcfMoveRouteItem& Command(int32_t index) const;
    std::span<const TLcfMoveRouteItem> Commands() const { return m_commands; }
    TLcfMoveRouteItem& AddCommand(TLcfMoveRouteItem command);
    // Replaces the commands by those the bytes encode; on a read error nothing changes.
    void SetBlock(std::span<const uint8_t> bytes);

    // Routes are equal when they hold the same codes in the same order; parameters and the
    // repeat and skip flags do not count. A character keeps its place in its route across a
    // page change exactly when the two routes are equal in this sense.
    bool operator==(const TLcfMoveRoute& other) const;

    int32_t BlockLength = 0;    // chunk 11
    std::vector<uint8_t> Block; // chunk 12, the encoded commands
    uint8_t Repeat = 1;         // chunk 21
    uint8_t Skip = 0;           // chunk 22

private:
    std::vector<TLcfMoveRouteItem> m_commands;
};
