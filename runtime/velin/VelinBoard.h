#pragma once

#include "runtime/velin/VelinGeometry.h"
#include "runtime/velin/VelinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TVelinSheet;

// A borrowed 16-bit 5-6-5 pixel area outside the engine (a locked streaming texture, a second
// board's memory): StretchTo copies a board onto it. Pitch is in bytes.
struct TVelinPixels16 {
    std::uint16_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0;
    int Height = 0;
};

// A 16-bit true-colour picture of 5-6-5 pixels (red in bits 15-11, green 10-5, blue 4-0), the
// destination of every sheet blit. Rows are padded to four bytes, top row first.
class TVelinBoard {
public:
    TVelinBoard() = default;
    TVelinBoard(const TVelinBoard&) = delete;
    TVelinBoard& operator=(const TVelinBoard&) = delete;

    // Percent: 0 black, 100 normal, 200 white. Applies to everything drawn afterwards.
    int Brightness = 100;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The distance in bytes from one row's first pixel to the next row's.
    int Pitch() const { return m_pitch; }
    TRect GetBounds() const { return TRect{0, 0, m_width, m_height}; }
    std::uint16_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * (m_pitch / 2); }
    const std::uint16_t* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * (m_pitch / 2); }

    // A new size empties the bitmap first; in every case the board is then cleared.
    void SetSize(int width, int height);
    // Every pixel black.
    void Clear();

    // Fills the rectangle (clipped) with an 8-bit-per-channel colour after the board's brightness.
    void FillRect(const TRect& rect, TVelinRgb color);
    // Copies 16-bit pixels from another board, clipped on both.
    void CopyBoard(int x, int y, const TVelinBoard& source, const TRect& sourceRect);

    // The sheet-to-board blits. Each applies the pixel rule: a Transparent sheet skips index 0,
    // Opacity 255 copies the colour table's colour, lower values blend per 5-6-5 field.
    void Draw(int x, int y, TVelinSheet& sheet, const TRect& sourceRect);
    void StretchDraw(const TRect& destRect, TVelinSheet& sheet, const TRect& sourceRect);
    void DrawZoomed(double centreX, double centreY, double halfWidth, double halfHeight, double zoom,
                    TVelinSheet& sheet, const TRect& sourceRect);
    // The destination rectangle DrawZoomed stretches to when the zoom is not 1.
    static TRect ZoomedRect(double centreX, double centreY, double halfWidth, double halfHeight, double zoom);
    // angle in 1/256 turn; (pivotX, pivotY) is the point of the source rectangle put at (x, y).
    void DrawRotated(int x, int y, int pivotX, int pivotY, int angle, double zoom, TVelinSheet& sheet,
                     const TRect& sourceRect);
    void DrawWaved(int centreX, int centreY, int halfWidth, int halfHeight, double zoom, int phase, int wavelength,
                   int amplitude, TVelinSheet& sheet, const TRect& sourceRect);

    // Copies the whole board onto the target, scaled to destRect (nearest pixel), clipped to it.
    void StretchTo(TVelinPixels16 target, const TRect& destRect) const;

private:
    std::vector<std::uint16_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
};
