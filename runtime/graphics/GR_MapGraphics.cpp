/*
 * Keeps a map's chipset graphic and character-set cache in step with map loads. LoadChipSet
 * unmarks the cached sets and leaves a purge pending, PreloadCharSet acquires sets into the same
 * cache, and the next CharSets() call runs that purge before handing the cache out.
 */
#include "runtime/graphics/GR_MapGraphics.h"

#include "runtime/database/LD_ChipSet.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"

void TLcfMapGraphicSet::LoadChipSet(int32_t chipSet)
{
    const TLcfChipSet* table = m_chipSets;
    if (table == nullptr && TLcfDataBase::Current() != nullptr) {
        table = &TLcfDataBase::Current()->ChipSet;
    }
    if (table == nullptr) {
        throw Exception(TLcfChipSet().InvalidNumberMessage());
    }
    m_chipSet.SetChipSet(table->Get(chipSet));
    m_chipSet.SetTransparent(true);
    // Comes after the chipset lookup, so a throw above leaves the marks and the pending purge as
    // they were.
    m_charSets.UnmarkAll();
    m_purgePending = true;
}

void TLcfMapGraphicSet::PreloadCharSet(const std::string& name)
{
    m_charSets.Acquire(name);
}

TLcfCharSetGraphic& TLcfMapGraphicSet::CharSets()
{
    if (m_purgePending) {
        m_purgePending = false;
        m_charSets.Purge();
    }
    return m_charSets;
}

TLcfMapGraphicSet& AttachMapGraphics(TLcfMap& map, const TLcfChipSet* chipSets)
{
    auto graphics = std::make_unique<TLcfMapGraphicSet>(chipSets);
    TLcfMapGraphicSet& result = *graphics;
    map.SetGraphics(std::move(graphics));
    return result;
}

TLcfMapGraphicSet* MapGraphicsOf(const TLcfMap& map)
{
    return dynamic_cast<TLcfMapGraphicSet*>(map.Graphics());
}
