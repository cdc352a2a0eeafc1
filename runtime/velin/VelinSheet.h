#pragma once

#include "runtime/velin/VelinColorControl.h"
#include "runtime/velin/VelinGeometry.h"
#include "runtime/velin/VelinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TVelinBitmap;
class TVelinResourceModule;

// An 8-bit indexed image with its own palette. The colour table holds the 5-6-5 colour of every
// palette index after both colour controls and the brightness of the board it was last drawn on,
// so that a blit is one table look-up per pixel. Palette index 0 is the transparent colour.
class TVelinSheet {
public:
    TVelinSheet();
    TVelinSheet(const TVelinSheet&) = delete;
    TVelinSheet& operator=(const TVelinSheet&) = delete;

    // When true, palette index 0 is never drawn by a blit that reads this sheet.
    bool Transparent = false;
    // 255 draws solid; lower values blend with the destination.
    int Opacity = 255;
    // When true, copying a bitmap in first resizes the sheet to the bitmap.
    bool AutoSize = false;

    TVelinColorControl& PrimaryColor() { return m_primary; }
    TVelinColorControl& SecondaryColor() { return m_secondary; }
    const TVelinColorControl& PrimaryColor() const { return m_primary; }
    const TVelinColorControl& SecondaryColor() const { return m_secondary; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TRect GetBounds() const { return TRect{0, 0, m_width, m_height}; }
    std::uint8_t* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const std::uint8_t* Row(int y) const { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }

    // Does nothing when the size is unchanged; otherwise width x height zero pixels.
    void SetSize(int width, int height);
    // Pixels, palette and colour table to zero.
    void Clear();
    // Frees the pixels; the size becomes 0 x 0.
    void Release();

    const std::array<TVelinRgb, 256>& Palette() const { return m_palette; }
    // Writes one entry; the colour table follows at the next UpdateColors.
    void SetPaletteEntry(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // The adjusted 5-6-5 colours, one per palette index.
    const std::array<std::uint16_t, 256>& Colors() const { return m_colors; }
    // Rebuilds the colour table from the palette, both colour controls and the applied brightness.
    void UpdateColors();
    // Rotates the hue of palette entries 1 ... 255 by the given degrees and rebuilds the table.
    void RotateHue(int degrees);
    // The board brightness the colour table was built for; a blit onto a board of another
    // brightness stores the board's and rebuilds.
    int AppliedBrightness() const { return m_appliedBrightness; }
    void ApplyBrightness(int brightness);

    // Copies an 8-bit indexed bitmap in (anything else raises "画像フォーマットが不正です"),
    // from the source point to the sheet's top left, with its palette; rebuilds the colours.
    void CopyFromBitmap(const TVelinBitmap& bitmap, TPoint sourcePoint);
    // Clear, then (for a non-empty name) load the file and copy it in. A failure is passed on with
    // RaiseErrors::Yes and leaves the cleared sheet with RaiseErrors::No.
    void LoadFromFile(const std::string& fileName, RaiseErrors raiseErrors);
    void LoadFromFileAt(const std::string& fileName, TPoint sourcePoint, RaiseErrors raiseErrors);
    // The same from a program resource of type "BITMAP" (a BMP) or "XYZ".
    void LoadFromBitmapResource(const TVelinResourceModule& module, const std::string& resourceName,
                                RaiseErrors raiseErrors);
    void LoadFromXyzResource(const TVelinResourceModule& module, const std::string& resourceName,
                             RaiseErrors raiseErrors);

    // Reverses every row (left-right flip).
    void Mirror();
    // Both rectangles of this sheet have the same size and the same bytes. Empty gives true.
    bool SameContent(const TRect& a, const TRect& b) const;
    // Every pixel in the rectangle is 0 / no pixel in it is 0. Empty gives true.
    bool IsClear(const TRect& rect) const;
    bool IsSolid(const TRect& rect) const;
    // Sets the pixels of the rectangle, clipped to the sheet, to the index.
    void FillRect(const TRect& rect, std::uint8_t index);
    // Copies indices from another sheet to (x, y), clipped on both; a Transparent source skips 0.
    void CopyRect(int x, int y, const TVelinSheet& source, const TRect& sourceRect);

private:
    std::vector<std::uint8_t> m_pixels;
    std::array<TVelinRgb, 256> m_palette{};
    std::array<std::uint16_t, 256> m_colors{};
    int m_width = 0;
    int m_height = 0;
    TVelinColorControl m_primary;
    TVelinColorControl m_secondary;
    int m_appliedBrightness = 100;
};
