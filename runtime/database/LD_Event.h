#pragma once

#include <cstdint>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_EventPage.h"

// One event of a map: its place in tiles and its pages. A new event has one page, number 1.
class TLcfEventItem : public TCatalogItem {
public:
    explicit TLcfEventItem(int32_t number);
    // Without the default page, which loading makes only when the record has no page list.
    TLcfEventItem(int32_t number, TCatalogToLoad) : TCatalogItem(number) {}

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 5; }
    void Clear() override;

    int32_t X = 0;       // chunk 2
    int32_t Y = 0;       // chunk 3
    TLcfEventPage Pages; // chunk 5

private:
    // The default page is made only when the record brings no page list of its own.
    void Loaded() override;

    bool m_pagesRead = false;
};

// The events of one map, numbered by event number.
class TLcfEvent : public TCatalogList<TLcfEventItem> {
public:
    TLcfEvent() : TCatalogList("無効なイベントが指定されました。") {}
};
