#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/graphics/GR_AnimationCellCache.h"
#include "runtime/velin/VelinSheet.h"

class TLcfAnimationCellItem;
class TLcfAnimationItem;
class TVelinBoard;

// The picture of one battle animation and its flashes, ready to draw. The image (folder
// "Battle") holds 96 x 96 patterns in rows of five. Each animation frame is a list of cells
// placed around an anchor point; timings add sounds and a flash of the target or of the whole
// screen. The callers (the screen effects on the map, the battle) decide how long a frame lasts
// (two game frames) and when to play the sounds.
class TLcfAnimationGraphic {
public:
    static constexpr int kPatternSize = 96;
    static constexpr int kPatternsPerRow = 5;

    // One flash table entry: colour 0 ... 31 and level 0 ... 31.
    struct Flash {
        int32_t Red = 0;
        int32_t Green = 0;
        int32_t Blue = 0;
        int32_t Level = 0;
        friend bool operator==(const Flash&, const Flash&) = default;
    };

    enum class FlashTables { Build, Skip };

    TLcfAnimationGraphic();

    // Keeps the record (borrowed: it belongs to the database), loads its image and builds the
    // flash tables unless told not to. A null record forgets the animation.
    void SetAnimation(const TLcfAnimationItem* animation, FlashTables tables = FlashTables::Build);
    const TLcfAnimationItem* Animation() const { return m_animation; }
    // Loads the image from "Battle" (errors raised) unless the name is the one already loaded.
    void LoadImage(const std::string& name);
    // Forgets the image.
    void Unload();

    // Every visible cell of frame (0-based), around (x, y), flashing with the screen.
    void DrawAnimationFrame(TVelinBoard& board, int x, int frame, int y);
    void DrawAnimationCell(TVelinBoard& board, int x, bool withScreenFlash, const TLcfAnimationCellItem& cell,
                           int frame, int y);
    // Plays the sound of every timing of frame + 1 that has one.
    void PlayFrameSounds(int frame) const;

    // The flash of the target and of the screen at a frame; no flash outside the table.
    Flash TargetFlash(int frame) const;
    Flash ScreenFlash(int frame) const;
    // 0 without timings, else min(20, frame of the last timing).
    int ShortLength() const;

    const std::string& ImageName() const { return m_imageName; }
    // The stretched cells kept from the sheet are forgotten: whoever asks may change it.
    TVelinSheet& Sheet()
    {
        m_cells.Clear();
        return m_sheet;
    }

private:
    void buildFlashTables();

    const TLcfAnimationItem* m_animation = nullptr;
    std::string m_imageName;
    TVelinSheet m_sheet;
    TLcfAnimationCellCache m_cells;
    std::vector<Flash> m_targetFlash;
    std::vector<Flash> m_screenFlash;
};
