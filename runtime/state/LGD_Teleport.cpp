/*
 * Stores teleport and escape destinations and carries out the arrival at one of them. Item 0 is
 * requested again after a reset and after a load, even a failed one, so the list keeps its escape
 * entry. The arrival works on the current save data, not on the list: it moves the party, sets the
 * switch, then refreshes the map's event pages.
 */
#include "runtime/state/LGD_Teleport.h"

#include "runtime/database/LD_MapTree.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

void TLcfgTeleportItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Int(DestMap, 0).Named("map");
        break;
    case 2:
        d.Int(DestX, 0).Named("x");
        break;
    case 3:
        d.Int(DestY, 0).Named("y");
        break;
    case 4:
        d.Byte(ArrivalSwitchOn).Named("switchOn");
        break;
    case 5:
        d.Int(ArrivalSwitchId, 0).Named("switchId");
        break;
    }
}

void TLcfgTeleportItem::Clear()
{
    TCatalogItem::Clear();
    DestMap = 0;
    DestX = 0;
    DestY = 0;
    ArrivalSwitchOn = 0;
    ArrivalSwitchId = 0;
}

void TLcfgTeleport::Reset()
{
    Clear();
    Item(0);
}

void TLcfgTeleport::LoadFromStream(TCatalogReader& stream)
{
    try {
        TCatalogList::LoadFromStream(stream);
    } catch (...) {
        // A read that throws can leave the list without item 0, so it is put back before the
        // exception goes on.
        Item(0);
        throw;
    }
    Item(0);
}

void TLcfgTeleport::SetDestination(int32_t map, int32_t x, int32_t y, bool setSwitch, int32_t switchId)
{
    TLcfgTeleportItem& item = Item(map);
    item.DestMap = map;
    item.DestX = x;
    item.DestY = y;
    item.ArrivalSwitchOn = setSwitch ? 1 : 0;
    item.ArrivalSwitchId = switchId;
}

void TLcfgTeleport::RemoveDestination(int32_t map)
{
    if (map == 0) {
        return;
    }
    // Not TCatalog::Delete, which would renumber the items after it: numbers are map ids here.
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if ((*it)->Number == map) {
            // Erasing invalidates the iterator, so the loop has to end here.
            m_items.erase(it);
            return;
        }
    }
}

void TLcfgTeleport::GoTo(const TLcfgTeleportItem& item)
{
    TLcfgSaveData* data = TLcfgSaveData::Current();
    if (data == nullptr) {
        return;
    }
    // Copied first: the item may belong to a list that changes while the player arrives.
    const int32_t destMap = item.DestMap, x = item.DestX, y = item.DestY, switchId = item.ArrivalSwitchId;
    const bool setSwitch = item.ArrivalSwitchOn != 0;
    TLcfgParty& party = data->Party();
    party.ForceLeave();
    int32_t map = destMap;
    // The map's own tree comes first; with neither tree, the destination number is used unchanged.
    const TLcfMapTree* tree = data->Map().Tree() != nullptr ? data->Map().Tree() : data->MapTree;
    if (tree != nullptr) {
        const TLcfMapTreeItem* node = tree->Find(map);
        if (node != nullptr && node->IsArea()) {
            // Goes up one level only: area 12 with parent 5 gives map 5, x and y unchanged.
            map = node->Parent;
        }
    }
    party.SetPosition(map, x, y);
    party.Direction = 2;
    party.Facing = 2;
    if (setSwitch) {
        data->System().SetSwitch(switchId, 1);
    }
    // Runs last so that pages are selected with the arrival switch already on.
    data->Map().RefreshPages();
}
