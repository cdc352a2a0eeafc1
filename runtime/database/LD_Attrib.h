#pragma once

#include <array>
#include <cstdint>

#include "runtime/catalog/Catalog.h"

// An attribute (element) with its damage rates per rank.
class TLcfAttribItem : public TCatalogItem {
public:
    explicit TLcfAttribItem(int32_t number) : TCatalogItem(number) { TLcfAttribItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 15; }
    void Clear() override;

    // Damage rate in percent for rank 0-4 (A-E); 0 for any other rank.
    int32_t Rate(int32_t rank) const;

    uint8_t Kind = 0; // 0 or 1: the two kinds are combined separately
    std::array<int32_t, 5> Rates{};
};

class TLcfAttrib : public TCatalogList<TLcfAttribItem> {
public:
    TLcfAttrib() : TCatalogList("無効な属性が指定されました。") {}
};
