#pragma once

#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_CharSet.h"
#include "runtime/graphics/GR_ChipSet.h"

class TLcfChipSet;

// The graphics a loaded map owns: its chipset graphic and its cache of character sets. The map
// (in the database library, which knows no graphics) calls this after every load: first for its
// chipset, then for the character set of every page of every event.
//
// Loading a map unmarks every cached character set, acquires those the map names and then purges
// the rest. The map gives no call after its last character set, so the purge is done before the
// cache is next used; nothing can look at the cache in between, so the result is the same.
class TLcfMapGraphicSet final : public TLcfMapGraphics {
public:
    // The chipsets come from the given table, or without one from the process-wide database at
    // the time of each load (the map is created before the database at start-up).
    explicit TLcfMapGraphicSet(const TLcfChipSet* chipSets = nullptr) : m_chipSets(chipSets) {}

    // The database's chipset record of that number (its table's error when absent) is shown.
    void LoadChipSet(int32_t chipSet) override;
    void PreloadCharSet(const std::string& name) override;

    TLcfChipSetGraphic& ChipSet() { return m_chipSet; }
    TLcfCharSetGraphic& CharSets();

private:
    const TLcfChipSet* m_chipSets;
    TLcfChipSetGraphic m_chipSet;
    TLcfCharSetGraphic m_charSets;
    bool m_purgePending = false;
};

// Gives the map a graphic set (replacing any it had) and returns it; chipSets as in the
// constructor.
TLcfMapGraphicSet& AttachMapGraphics(TLcfMap& map, const TLcfChipSet* chipSets = nullptr);
// The graphic set attached to the map, or nullptr.
TLcfMapGraphicSet* MapGraphicsOf(const TLcfMap& map);
