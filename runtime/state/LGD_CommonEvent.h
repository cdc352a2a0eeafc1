#pragma once

#include <cstdint>

#include "runtime/catalog/Catalog.h"
#include "runtime/script/Scripter.h"

class TLcfCommonEventItem;

// The runtime state of one common event of the database (same number): its own parallel
// interpreter, saved with its frames.
class TLcfgCommonEventItem : public TCatalogItem {
public:
    explicit TLcfgCommonEventItem(int32_t number) : TCatalogItem(number) {}

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 1; }
    void Clear() override;

    TLcfgRegularScripter ParallelInterpreter; // 1
};

// The common events' runtime state, items 1 ... n for the n common events of the database.
class TLcfgCommonEvent : public TCatalogList<TLcfgCommonEventItem> {
public:
    TLcfgCommonEvent() : TCatalogList("無効なコモンイベントが指定されました。") {}

    // Cleared and refilled with one fresh item per common event of the database.
    void Reset();
    // Reads the saved list only when the save belongs to the current database (save counts
    // agree); then fills up so that every common event of the database has its item.
    void LoadFromStream(TCatalogReader& stream) override;

    TLcfgCommonEventItem& ByIndex(int32_t index) const { return GetAt(index); }

    // A parallel common event whose switch condition holds runs its interpreter for this frame
    // (started on its script when it has no frame). The interpreter keeps its frames while the
    // switch is off, so the script goes on where it stopped.
    void RunParallel(TLcfgCommonEventItem& item);
    // RunParallel for every item in number order (the field scene, once per frame).
    void RunParallelAll();

private:
    void fillUp();
};

// The common event starts by itself now: its switch condition (when it has one) holds, its
// trigger is auto-start and its script has more than its end line.
bool IsActiveAutoStart(const TLcfCommonEventItem& definition);
// The first common event of the database, in database order, that IsActiveAutoStart; or null.
const TLcfCommonEventItem* FirstActiveAutoStart();
