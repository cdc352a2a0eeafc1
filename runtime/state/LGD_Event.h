#pragma once

#include <cstdint>
#include <memory>

#include "runtime/catalog/Catalog.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Character.h"

class TLcfEventItem;
class TLcfEventPageItem;

// The triggers of an event page; a missing page counts as kNoTrigger.
namespace EventTrigger {
constexpr int32_t Action = 0, HeroTouch = 1, EventTouch = 2, AutoStart = 3, Parallel = 4, None = 5;
} // namespace EventTrigger

// The state of one map event: a character that takes its look and movement from the page of its
// definition that the game state selects, and starts that page's script on its trigger.
class TLcfgEventItem : public TLcfgCharacter {
public:
    explicit TLcfgEventItem(int32_t number);
    ~TLcfgEventItem() override;

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 108; }
    // The character's reset, then the place of the definition, and a page selected.
    void Clear() override;

    void MoveStep(int32_t direction) override;
    void UpdateIdle() override;
    void UpdateFacing() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    // Looks the definition up in the map file again (after a load or a new map).
    void LookUpDefinition();
    const TLcfEventItem* Definition() const { return m_definition; }
    const TLcfEventPageItem* Page() const { return m_page; }
    void SelectPage();
    void Start();
    int32_t CurrentPageId() const;
    int32_t Trigger() const;

    uint8_t StartRequested = 0;  // 101
    int32_t PageRouteIndex = 0;  // 102
    uint8_t StartedByAction = 0; // 103
    // Chunk 108: the interpreter of a parallel-process page; started by the event's update when
    // it has no frame, run once per frame there, and cleared on a page change.
    TLcfgRegularScripter ParallelInterpreter;

protected:
    void Loaded() override;

private:
    // The touch of an event that bumps into the player character or waits on its tile.
    void startByTouch();
    bool interpreterIdle() const;
    // The last page of the definition whose conditions hold, or none.
    const TLcfEventPageItem* pageToSelect() const;

    const TLcfEventItem* m_definition = nullptr;
    const TLcfEventPageItem* m_page = nullptr;
};

// The event states of the current map, numbered by event id.
class TLcfgEvent : public TCatalogList<TLcfgEventItem> {
public:
    TLcfgEvent() : TCatalogList("無効なイベントが指定されました。") {}

    void SetMapState(TLcfgMap* map) { m_map = map; }
    TLcfgEventItem& ByIndex(int32_t index) const { return GetAt(index); }
    TLcfgEventItem& ById(int32_t id) const { return Get(id); }
    // Page selection for every event in list order.
    void RefreshPages();

protected:
    std::unique_ptr<TCatalogItem> CreateItem(int32_t number) const override;
    std::unique_ptr<TCatalogItem> CreateItemToLoad(int32_t number) const override { return CreateItem(number); }

private:
    TLcfgMap* m_map = nullptr;
};
