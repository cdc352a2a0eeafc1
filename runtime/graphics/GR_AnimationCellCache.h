#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/velin/VelinGeometry.h"

class TVelinBoard;
class TVelinSheet;

// The zoomed cells of a battle animation, stretched once and then copied plainly. An animation on
// the whole troop draws the same cell at the same zoom on every enemy; the stretched palette
// indices depend only on the cell's source rectangle and the size it is stretched to, so they are
// kept and every further target costs a plain keyed blit. The colours stay with the blit: each
// stretched copy takes the animation sheet's palette, colour controls, brightness, keying and
// opacity at the moment it is drawn, so that the pixels are exactly those of a direct stretch.
class TLcfAnimationCellCache {
public:
    TLcfAnimationCellCache();
    ~TLcfAnimationCellCache();
    TLcfAnimationCellCache(const TLcfAnimationCellCache&) = delete;
    TLcfAnimationCellCache& operator=(const TLcfAnimationCellCache&) = delete;

    // What the board's DrawZoomed would draw. A cell is stretched into the cache the second time
    // it is asked for (a single target gains nothing from it).
    void DrawZoomed(TVelinBoard& board, double centreX, double centreY, double half, double zoom, TVelinSheet& sheet,
                    const TRect& source);
    // The sheet's pixels or palette changed (a new image, or a caller with the sheet in hand).
    void Clear();

private:
    struct Entry;
    Entry* find(const TRect& source, int width, int height);
    Entry& replace(const TRect& source, int width, int height);
    static bool matchColors(Entry& entry, const TVelinSheet& sheet);
    static void paint(Entry& entry, const TVelinSheet& sheet);
    static void copyPainted(TVelinBoard& board, int x, int y, const Entry& entry);

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_clock = 0;
};
