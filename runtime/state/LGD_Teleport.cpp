#include "runtime/state/LGD_Teleport.h"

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
            m_items.erase(it);
            return;
        }
    }
}
