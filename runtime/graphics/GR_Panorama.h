#pragma once

#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/velin/VelinSheet.h"

class TVelinBoard;

// What the panorama reads of the current map: its panorama settings (the map state's command
// overrides or the map file's own), the map's size and wrap, and the scroll position.
struct TLcfgPanoramaMap {
    bool Used = false;
    std::string Name; // folder "Panorama"
    bool LoopX = false;
    bool LoopY = false;
    bool AutoScrollX = false;
    int32_t SpeedX = 0;
    bool AutoScrollY = false;
    int32_t SpeedY = 0;
    int32_t Width = 20;  // tiles
    int32_t Height = 15; // tiles
    bool WrapsX = false;
    bool WrapsY = false;
    int32_t ScrollX = 0; // 1/16 pixel
    int32_t ScrollY = 0;
};

// Where the panorama finds the current map (the map state gives it; tests give their own).
class TLcfgPanoramaSource {
public:
    virtual ~TLcfgPanoramaSource() = default;
    virtual TLcfgPanoramaMap PanoramaMap() const = 0;
};

// The background behind the map's tiles. It keeps its own offsets (1/32 pixel, so it moves at
// half the map's speed): a looping axis scrolls on by itself and with the map, an axis that does
// not loop is placed across the image's extra size in proportion to the map's scroll. Saved as
// chunk 112 of a save file, without chunks: it is rebuilt from the map after a load.
//
// For the map state: EnterMap() when a map is loaded (after its scroll is set), Reload() when a
// command changes the panorama, ScrollDown/Up/Left/Right(amount) whenever the map scrolls.
// For the field scene: AutoScroll() once per frame (after the map interpreter), and
// DrawPanoramaCell under every cell whose lower tile lets the background show, with the
// screen's colours given to Sheet() (ApplyScreenColors).
class TLcfgPanorama : public TCatalogBaseItem {
public:
    static constexpr int kCell = 16;

    TLcfgPanorama();

    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 0; }
    void Clear() override;

    void SetSource(const TLcfgPanoramaSource* source) { m_source = source; }

    // Loads the map's panorama (errors raised) and places it; a looping axis keeps its offset.
    void Reload();
    // Reload, then start at the map's scroll position.
    void EnterMap();
    // offset = v mod (32 x width); 0 without an image.
    void SetOffsetX(int64_t v);
    void SetOffsetY(int64_t v);
    // The axes that do not loop follow the map's scroll across the image's extra size.
    void Place();
    // One frame of automatic scrolling on the looping axes.
    void AutoScroll();

    void ScrollDown(int32_t amount);
    void ScrollUp(int32_t amount);
    void ScrollRight(int32_t amount);
    void ScrollLeft(int32_t amount);
    // The same for a scroll by (dx, dy), right and down positive: what the map state reports.
    void Scroll(int32_t dx, int32_t dy);

    // The 16 x 16 piece of the panorama behind the screen cell at (x, y).
    void DrawPanoramaCell(TVelinBoard& board, int x, int y, int shakeY, int shakeX);

    bool HasImage() const { return m_width > 0 && m_height > 0; }
    int32_t OffsetX() const { return m_offsetX; }
    int32_t OffsetY() const { return m_offsetY; }
    int32_t ImageWidth() const { return m_width; }
    int32_t ImageHeight() const { return m_height; }
    TVelinSheet& Sheet() { return m_sheet; }

protected:
    // A save holds nothing of the panorama and its load clears it; it comes after the map state,
    // so the panorama is built again from that map state's settings and scroll.
    void Loaded() override;

private:
    TLcfgPanoramaMap map() const;
    void scrollAxis(bool horizontal, int64_t amount);

    const TLcfgPanoramaSource* m_source = nullptr;
    TVelinSheet m_sheet;
    int32_t m_offsetX = 0; // 1/32 pixel
    int32_t m_offsetY = 0;
    int32_t m_width = 0; // pixels
    int32_t m_height = 0;
};
