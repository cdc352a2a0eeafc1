#pragma once

#include <cstdint>
#include <string>

#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_Sound.h"

// One cell of an animation frame: a 96 x 96 piece of the picture placed around the anchor.
class TLcfAnimationCellItem : public TCatalogItem {
public:
    explicit TLcfAnimationCellItem(int32_t number) : TCatalogItem(number) { TLcfAnimationCellItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 10; }
    void Clear() override;

    // Opacity 0-255 from the transparency percent.
    int32_t Opacity() const { return (100 - Transparency) * 255 / 100; }

    uint8_t Visible = 1;
    int32_t Cell = 0; // x = (Cell mod 5) * 96, y = (Cell div 5) * 96
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Zoom = 100;
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t Transparency = 0;
};

class TLcfAnimationCell : public TCatalogList<TLcfAnimationCellItem> {};

// One frame: the cells drawn in it.
class TLcfAnimationPatternItem : public TCatalogItem {
public:
    explicit TLcfAnimationPatternItem(int32_t number) : TCatalogItem(number) { TLcfAnimationPatternItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 1; }
    void Clear() override;

    TLcfAnimationCell Cells;
};

class TLcfAnimationPattern : public TCatalogList<TLcfAnimationPatternItem> {};

// A sound and flash at one frame.
class TLcfAnimationTimingItem : public TCatalogItem {
public:
    enum Flash : uint8_t { NoFlash, TargetFlash, ScreenFlash };

    explicit TLcfAnimationTimingItem(int32_t number) : TCatalogItem(number) { TLcfAnimationTimingItem::Clear(); }
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 8; }
    void Clear() override;

    int32_t Frame = 0; // 1-based
    TLcfSound Sound;
    uint8_t FlashScope = NoFlash;
    int32_t Red = 31;
    int32_t Green = 31;
    int32_t Blue = 31;
    int32_t Strength = 31;
    int32_t Unused8 = 0;
};

class TLcfAnimationTiming : public TCatalogList<TLcfAnimationTimingItem> {};

// A battle animation.
class TLcfAnimationItem : public TCatalogItem {
public:
    static constexpr int32_t kDefaultFrames = 20;

    explicit TLcfAnimationItem(int32_t number) : TCatalogItem(number) { TLcfAnimationItem::Clear(); }
    // Without the default frames, which loading makes only when the record has no frame list.
    TLcfAnimationItem(int32_t number, TCatalogToLoad) : TCatalogItem(number) {}
    void Describe(int32_t id, TCatalogVarData& d, bool forReading) override;
    int32_t LastChunkId() const override { return 12; }
    void Clear() override;

    int32_t FrameCount() const { return Frames.Count(); }

    std::string Picture; // folder "Battle": 96 x 96 cells, five per row
    TLcfAnimationTiming Timings;
    uint8_t Scope = 0;  // 0 on each target, 1 once for the whole screen
    uint8_t Anchor = 2; // 0 top, 1 centre, 2 bottom
    TLcfAnimationPattern Frames;

private:
    // The default frames are made only when the record brings no frame list of its own.
    void Loaded() override;
    void makeDefaultFrames();

    bool m_framesRead = false;
};

// Loaded like every other list: cleared first, then exactly the file's items. (Keeping the
// items of before would give a file without animation 1 a default animation 1 that it never
// had, and a second load and save of it other bytes.)
class TLcfAnimation : public TCatalogList<TLcfAnimationItem> {
public:
    TLcfAnimation() : TCatalogList("無効な戦闘アニメが指定されました。") {}
};
