#pragma once

#include <cstdint>

#include "runtime/catalog/Catalog.h"

// The start conditions of a map event page. Only the flagged conditions count; a page without
// flags always applies.
class TLcfEventCondition : public TCatalogBaseItem {
public:
    enum Flag : uint8_t {
        kSwitchA = 0x01,
        kSwitchB = 0x02,
        kVariable = 0x04,
        kItem = 0x08,
        kActor = 0x10,
        kTimer = 0x20,
    };

    TLcfEventCondition() = default;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 8; }
    void Clear() override;

    bool Has(Flag flag) const { return (Flags & flag) != 0; }

    uint8_t Flags = 0;         // chunk 1
    int32_t SwitchA = 1;       // chunk 2, must be on
    int32_t SwitchB = 1;       // chunk 3, must be on
    int32_t Variable = 1;      // chunk 4
    int32_t VariableValue = 0; // chunk 5, the variable must be at least this
    int32_t Item = 1;          // chunk 6, held or equipped
    // Chunk 7, in the party. It is written unless it is 0 but cleared to 1, so an absent chunk
    // reads as actor 1 (and a stored 0 comes back as 1), as the files have always had it.
    int32_t Actor = 1;
    int32_t Timer = 0; // chunk 8, the timer's whole seconds must be at most this
};
