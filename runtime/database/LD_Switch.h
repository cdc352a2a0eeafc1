#pragma once

#include <cstdint>

#include "runtime/catalog/Catalog.h"

// Switch and variable names (shown by the debug scene). Each list's count is the number of
// switches or variables the game defines.

// A numbered record that is only its name (chunk 1, `string?`).
class TLcfNameItem : public TCatalogItem {
public:
    explicit TLcfNameItem(int32_t number) : TCatalogItem(number) {}
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 1; }
};

class TLcfSwitchItem : public TLcfNameItem {
public:
    using TLcfNameItem::TLcfNameItem;
};

class TLcfSwitch : public TCatalogList<TLcfSwitchItem> {
public:
    TLcfSwitch() : TCatalogList("無効なスイッチが指定されました。") {}
};

class TLcfVariableItem : public TLcfNameItem {
public:
    using TLcfNameItem::TLcfNameItem;
};

class TLcfVariable : public TCatalogList<TLcfVariableItem> {
public:
    TLcfVariable() : TCatalogList("無効な変数が指定されました。") {}
};
