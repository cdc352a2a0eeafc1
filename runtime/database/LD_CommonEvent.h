#pragma once

#include <cstdint>

#include "runtime/database/LD_EventScript.h"

// A script that is not placed on a map: it starts automatically or runs in parallel under a
// switch condition, or is called from other scripts.
class TLcfCommonEventItem : public TLcfBaseEventPageItem {
public:
    enum Trigger : uint8_t { AutoStart = 3, Parallel = 4, CallOnly = 5 };

    explicit TLcfCommonEventItem(int32_t number) : TLcfBaseEventPageItem(number) { TLcfCommonEventItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 22; }
    void Clear() override;

    // An automatic start needs more than the end line (a script of only the end line never starts).
    bool HasCommands() const { return Script.Count() > 1; }

    uint8_t StartTrigger = CallOnly; // any value but 3 and 4 runs only when called
    uint8_t HasSwitchCondition = 0;
    int32_t ConditionSwitch = 1;
};

class TLcfCommonEvent : public TCatalogList<TLcfCommonEventItem> {
public:
    TLcfCommonEvent() : TCatalogList("無効なコモンイベントが指定されました。") {}
    // Reached by list position, an absent common event is the table's error too: use GetAt
    // (ItemAt gives null).
};
