#pragma once

#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_EventCondition.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/database/LD_MoveRoute.h"

// One page of a map event: when it applies, how the event looks and moves, what starts it and
// the script it runs. Directions are 0 up, 1 right, 2 down, 3 left.
class TLcfEventPageItem : public TLcfBaseEventPageItem {
public:
    explicit TLcfEventPageItem(int32_t number);

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 52; }
    void Clear() override;

    TLcfEventCondition Condition; // chunk 2
    std::string CharSetName;      // chunk 21, folder "CharSet"; empty: a tile or nothing
    int32_t CharSetIndex = 0;     // chunk 22, the character in its sheet (or the tile)
    uint8_t Direction = 2;        // chunk 23
    int32_t Pattern = 1;          // chunk 24, 0-2, 1 the middle frame
    uint8_t Transparent = 0;      // chunk 25, semi-transparent
    // Chunk 31: 0 fixed, 1 random, 2 vertical, 3 horizontal, 4 toward the player, 5 away from
    // the player, 6 the custom route MoveRoute.
    uint8_t MoveType = 0;
    int32_t MoveFrequency = 3; // chunk 32, 1-8
    // Chunk 33: 0 action key, 1 touched by the player, 2 touches the player, 3 automatic,
    // 4 parallel.
    uint8_t Trigger = 0;
    uint8_t Layer = 0;     // chunk 34: 0 below, 1 with the characters, 2 above
    uint8_t NoOverlap = 0; // chunk 35, collides with other events whatever their layer
    // Chunk 36: 0 steps while moving, 1 always steps, 2 and 3 the same with the facing fixed,
    // 4 fixed graphic, 5 spins.
    uint8_t AnimationType = 0;
    int32_t MoveSpeed = 3;   // chunk 37, 1-6
    TLcfMoveRoute MoveRoute; // chunk 41
    // Chunks 51 and 52: the script (TLcfBaseEventPageItem).
};

// The pages of one event, numbered from 1.
class TLcfEventPage : public TCatalogList<TLcfEventPageItem> {
public:
    TLcfEventPage() : TCatalogList("無効なイベントページが指定されました。") {}
};
