/*
 * Draws the cells of a battle animation and supplies its flashes and sounds frame by frame.
 * SetAnimation comes first: it borrows the record, loads the picture into one sheet and spreads
 * the timings over two flash tables, which the frame lookups then read. Drawing a cell puts the
 * screen flash and the cell's tone into the sheet's two colour controls and hands the sheet to the
 * cell cache. Callers count frames from 0 while timings count from 1, so tables and sounds both
 * shift by one.
 */
#include "runtime/graphics/GR_AnimationGraphic.h"

#include <algorithm>
#include <array>

#include "runtime/app/AssetLookup.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/database/LD_Animation.h"
#include "runtime/graphics/GR_ScreenColors.h"
#include "runtime/velin/VelinBoard.h"

namespace {

// A flash fades over six frames from 7/6 of its strength.
constexpr int kFlashFrames = 6;
// The tables reach this far past the last frame, so that a flash timed at the end still fades.
constexpr int kFlashTail = 10;
// Patterns beyond this lie past any sheet a bitmap can give (256 MiB).
constexpr int kMaxPattern = 5 * 200000;

// Copies the values, since the controls are changed in place and DrawAnimationCell must compare
// them with their earlier state.
std::array<int, 8> colorState(const TVelinColorControl& c)
{
    return {c.Red(), c.Green(), c.Blue(), c.Saturation(), c.FlashRed(), c.FlashGreen(), c.FlashBlue(), c.FlashLevel()};
}

} // namespace

TLcfAnimationGraphic::TLcfAnimationGraphic()
{
    m_sheet.AutoSize = true;
    m_sheet.Transparent = true;
}

void TLcfAnimationGraphic::SetAnimation(const TLcfAnimationItem* animation, FlashTables tables)
{
    m_animation = animation;
    // Emptied before the null test, so that after a null record or FlashTables::Skip the lookups
    // report no flash instead of the previous animation's.
    m_targetFlash.clear();
    m_screenFlash.clear();
    if (!animation) {
        return;
    }
    LoadImage(animation->Picture);
    if (tables == FlashTables::Build) {
        buildFlashTables();
    }
}

void TLcfAnimationGraphic::LoadImage(const std::string& name)
{
    if (name == m_imageName) {
        return;
    }
    m_imageName = name;
    // The stretched cells hold palette indices of the old picture, so they go whenever the sheet's
    // pixels do.
    m_cells.Clear();
    m_sheet.Clear();
    m_sheet.LoadFromFile(ResolveAsset(name, AssetFolder::Battle, PictureExtensions), RaiseErrors::Yes);
}

void TLcfAnimationGraphic::Unload()
{
    // With the name gone, a later LoadImage of the same picture loads it again instead of
    // returning early.
    m_imageName.clear();
    m_cells.Clear();
    m_sheet.Clear();
    m_sheet.Release();
}

void TLcfAnimationGraphic::buildFlashTables()
{
    const size_t size = static_cast<size_t>(m_animation->FrameCount()) + kFlashTail;
    m_targetFlash.assign(size, Flash{});
    m_screenFlash.assign(size, Flash{});
    for (int32_t i = 0; i < m_animation->Timings.Count(); ++i) {
        const TLcfAnimationTimingItem& timing = *m_animation->Timings.ItemAt(i);
        std::vector<Flash>* table = nullptr;
        if (timing.FlashScope == TLcfAnimationTimingItem::TargetFlash) {
            table = &m_targetFlash;
        } else if (timing.FlashScope == TLcfAnimationTimingItem::ScreenFlash) {
            table = &m_screenFlash;
        }
        if (!table) {
            continue;
        }
        // 64-bit so that a hostile frame number near the integer limits cannot overflow.
        const int64_t f = timing.Frame;
        // Six entries from f - 1, the 0-based index of the timing's frame. Strength 12 gives
        // levels 14, 12, 10, 8, 6, 4; strength 31 starts at 36, which is cut to 31. Where two
        // timings with the same scope overlap, the later in the list overwrites the earlier.
        for (int64_t j = f - 1; j <= f + kFlashFrames - 2; ++j) {
            if (j < 0 || j >= static_cast<int64_t>(size)) {
                continue;
            }
            const int64_t level = std::min<int64_t>(31, int64_t{timing.Strength} * (f + 6 - j) / kFlashFrames);
            (*table)[static_cast<size_t>(j)] =
                Flash{timing.Red, timing.Green, timing.Blue, static_cast<int32_t>(level)};
        }
    }
}

TLcfAnimationGraphic::Flash TLcfAnimationGraphic::TargetFlash(int frame) const
{
    if (frame < 0 || static_cast<size_t>(frame) >= m_targetFlash.size()) {
        return {};
    }
    return m_targetFlash[static_cast<size_t>(frame)];
}

TLcfAnimationGraphic::Flash TLcfAnimationGraphic::ScreenFlash(int frame) const
{
    if (frame < 0 || static_cast<size_t>(frame) >= m_screenFlash.size()) {
        return {};
    }
    return m_screenFlash[static_cast<size_t>(frame)];
}

int TLcfAnimationGraphic::ShortLength() const
{
    if (!m_animation || m_animation->Timings.Count() == 0) {
        return 0;
    }
    // Last by position in the list, not by highest frame number.
    const TLcfAnimationTimingItem& last = *m_animation->Timings.ItemAt(m_animation->Timings.Count() - 1);
    return std::min(20, last.Frame);
}

void TLcfAnimationGraphic::DrawAnimationFrame(TVelinBoard& board, int x, int frame, int y)
{
    if (!m_animation) {
        return;
    }
    const TLcfAnimationPatternItem* pattern = m_animation->Frames.ItemAt(frame);
    if (!pattern) {
        return;
    }
    for (int32_t i = 0; i < pattern->Cells.Count(); ++i) {
        const TLcfAnimationCellItem& cell = *pattern->Cells.ItemAt(i);
        if (cell.Visible) {
            DrawAnimationCell(board, x, true, cell, frame, y);
        }
    }
}

void TLcfAnimationGraphic::DrawAnimationCell(TVelinBoard& board, int x, bool withScreenFlash,
                                             const TLcfAnimationCellItem& cell, int frame, int y)
{
    // A pattern index from a damaged database must not wrap into a negative position or
    // overflow: far past any sheet it simply cuts nothing.
    const int pattern = std::clamp(cell.Cell, 0, kMaxPattern);
    // Pattern 7 lies in column 2 of row 1, so its corner is (192, 96). The clamp keeps the largest
    // top at 96 * 200000 = 19,200,000, within int.
    const TRect source = Bounds(kPatternSize * (pattern % kPatternsPerRow), kPatternSize * (pattern / kPatternsPerRow),
                                kPatternSize, kPatternSize);

    // Both controls change before one rebuild of the colour table.
    const auto before = std::make_pair(colorState(m_sheet.PrimaryColor()), colorState(m_sheet.SecondaryColor()));
    const Flash flash = withScreenFlash ? ScreenFlash(frame) : Flash{};
    m_sheet.SecondaryColor().SetFlash(ClampFlashColor(flash.Red), ClampFlashColor(flash.Green),
                                      ClampFlashColor(flash.Blue), ClampFlashLevel(flash.Level), ColorUpdate::Later);
    if (!withScreenFlash) {
        m_sheet.SecondaryColor().ResetColors(ColorUpdate::Later);
    }
    m_sheet.PrimaryColor().SetTone(ClampTone(cell.Red), ClampTone(cell.Green), ClampTone(cell.Blue),
                                   ClampTone(cell.Saturation), ColorUpdate::Later);
    // The Later updates above leave the colour table as it was, so it must be rebuilt before
    // drawing, but only if a value really changed.
    if (before != std::make_pair(colorState(m_sheet.PrimaryColor()), colorState(m_sheet.SecondaryColor()))) {
        m_sheet.UpdateColors();
    }
    m_sheet.Opacity = std::clamp(cell.Opacity(), 0, 255);

    const double half = kPatternSize / 2;
    // m_sheet is passed directly, because Sheet() would empty the cell cache on every draw. The
    // cell is centred on the anchor plus its own offset, and zoom 100 becomes 1.0.
    m_cells.DrawZoomed(board, static_cast<double>(x) + cell.X, static_cast<double>(y) + cell.Y, half,
                       cell.Zoom / 100.0, m_sheet, source);
}

void TLcfAnimationGraphic::PlayFrameSounds(int frame) const
{
    if (!m_animation) {
        return;
    }
    for (int32_t i = 0; i < m_animation->Timings.Count(); ++i) {
        const TLcfAnimationTimingItem& timing = *m_animation->Timings.ItemAt(i);
        // Frame 0 plays the timings of frame 1, the same shift as in buildFlashTables, so a sound
        // starts with the first step of its flash.
        if (timing.Frame != frame + 1 || timing.Sound.Name == kLcfSoundOff) {
            continue;
        }
        TonvexPlaySoundEx(ResolveAsset(timing.Sound.Name, AssetFolder::Sound, SoundExtensions), timing.Sound.Volume,
                          timing.Sound.Tempo, timing.Sound.Balance);
    }
}
