/*
 * Keeps an indexed image and derives from its palette a table of 5-6-5 colours that already
 * contains tone, saturation, flash and brightness. The load methods clear the sheet, decode a
 * bitmap and hand it to CopyFromBitmap, which copies the clipped pixels, takes over the palette
 * and rebuilds the table. Changing a single palette entry leaves the table as it was until
 * UpdateColors runs. The methods that work on rectangles clip them to the sheet before touching
 * pixels, and they leave palette and table alone.
 */
#include "runtime/velin/VelinSheet.h"

#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinClip.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinResource.h"
#include "runtime/velin/VelinXyz.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

int clampInt(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Tone and brightness share one rule: above 100 the channel moves toward its maximum, below 100
// toward 0.
int scaleChannel(int c, int percent, int maximum)
{
    // For a maximum of 31, channel 10 at 150 percent becomes 10 + 50 * 21 / 100 = 20, and at 50
    // percent it becomes 5. At 200 the maximum is reached; higher values overshoot, so callers
    // limit the percentage or the result.
    if (percent > 100) {
        return c + (percent - 100) * (maximum - c) / 100;
    }
    if (percent < 100) {
        return percent * c / 100;
    }
    return c;
}

std::span<const std::uint8_t> findResource(const TVelinResourceModule& module, const char* type,
                                           const std::string& name)
{
    auto bytes = module.FindResource(type, name);
    // This tests whether the resource exists, not its size: an empty resource that was found is
    // passed on to the decoder.
    if (!bytes) {
        throw Exception("Resource " + name + " not found");
    }
    return *bytes;
}

} // namespace

TVelinSheet::TVelinSheet() : m_primary(*this), m_secondary(*this) {}

void TVelinSheet::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Negative sizes have become 0 by now. An unchanged size keeps the pixels, whereas any other
    // size discards the whole image.
    if (width == m_width && height == m_height) {
        return;
    }
    m_pixels.assign(static_cast<std::size_t>(width) * height, 0);
    m_width = width;
    m_height = height;
}

void TVelinSheet::Clear()
{
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
    m_palette.fill(TVelinRgb{});
    // The table goes to black directly, without tone or flash. The next UpdateColors computes it
    // from the zeroed palette, where a flash can make it non-black again. Size, colour controls
    // and brightness are kept.
    m_colors.fill(0);
}

void TVelinSheet::Release()
{
    m_pixels.clear();
    // Clearing a vector keeps its capacity; this asks for the memory to be given back. Palette and
    // colour table stay.
    m_pixels.shrink_to_fit();
    m_width = 0;
    m_height = 0;
}

void TVelinSheet::SetPaletteEntry(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    if (index < 0 || index > 255) {
        return;
    }
    m_palette[index] = TVelinRgb{red, green, blue};
}

void TVelinSheet::ApplyBrightness(int brightness)
{
    // Repeated calls with the same brightness cost one comparison. They also do not pick up
    // palette or colour control changes; those need UpdateColors.
    if (brightness != m_appliedBrightness) {
        m_appliedBrightness = brightness;
        UpdateColors();
    }
}

void TVelinSheet::UpdateColors()
{
    const TVelinColorControl& p = m_primary;
    const TVelinColorControl& s = m_secondary;
    // 100 is neutral and the two controls add their distances from it: 120 and 70 give 90, while
    // 150 and 180 give 230, limited to 200.
    const int pr = clampInt(p.Red() + s.Red() - 100, 0, 200);
    const int pg = clampInt(p.Green() + s.Green() - 100, 0, 200);
    const int pb = clampInt(p.Blue() + s.Blue() - 100, 0, 200);
    const int ps = clampInt(p.Saturation() + s.Saturation() - 100, 0, 200);
    const int v = m_appliedBrightness;

    // After the saturation step every channel is within its field (0 ... 31 or 0 ... 63), and
    // tone, flash and brightness each look at one channel alone. So those three steps are
    // tabulated once per field value, already shifted into place, and each palette entry costs
    // its saturation mix and three look-ups.
    struct Flash {
        int level, red, green, blue;
    };
    const Flash flashes[2] = {{p.FlashLevel(), p.FlashRed(), p.FlashGreen(), p.FlashBlue()},
                              {s.FlashLevel(), s.FlashRed(), s.FlashGreen(), s.FlashBlue()}};
    auto channelTable = [&](std::uint16_t* table, int maximum, int percent, int Flash::*flashColour, int flashScale,
                            int shift) {
        // The steps run in a fixed order: tone, primary flash, secondary flash, brightness. Each
        // works on the result of the one before, so brightness also dims or lifts the flash
        // colours.
        for (int c0 = 0; c0 <= maximum; ++c0) {
            int c = scaleChannel(c0, percent, maximum);
            for (const Flash& f : flashes) {
                if (f.level > 0) {
                    // Blends in 32nds: level 8 with flash colour 31 over channel 15 gives (8 * 31
                    // + 24 * 15) >> 5 = 19. The green field is twice as wide as the others, so its
                    // flash colour is doubled.
                    c = (f.level * flashScale * (f.*flashColour) + (32 - f.level) * c) >> 5;
                }
            }
            c = scaleChannel(c, v, maximum);
            // Values outside the meaningful ranges (a flash level above 32, a brightness above
            // 200) must not spill into the neighbouring field.
            table[c0] = static_cast<std::uint16_t>(clampInt(c, 0, maximum) << shift);
        }
    };
    std::uint16_t redTable[32], greenTable[64], blueTable[32];
    channelTable(redTable, 31, pr, &Flash::red, 1, 11);
    channelTable(greenTable, 63, pg, &Flash::green, 2, 5);
    channelTable(blueTable, 31, pb, &Flash::blue, 1, 0);

    std::uint16_t* colors = m_colors.data();
    // Neutral saturation needs no mixing, so the channels index the tables directly.
    if (ps == 100) {
        for (int i = 0; i < 256; ++i) {
            const TVelinRgb e = m_palette[i];
            colors[i] = redTable[e.Red >> 3] | greenTable[e.Green >> 2] | blueTable[e.Blue >> 3];
        }
        return;
    }
    if (ps < 100) {
        // Everything here is non-negative, so unsigned division gives the same quotients, faster.
        const unsigned keep = static_cast<unsigned>(ps), mix = 100u - keep;
        for (int i = 0; i < 256; ++i) {
            const TVelinRgb e = m_palette[i];
            const unsigned r = e.Red >> 3, g = e.Green >> 2, b = e.Blue >> 3;
            // Grey is on the scale of red and blue; green counts double there, so white (31, 63,
            // 31) gives 313 / 10 = 31. Wherever green is mixed, grey is doubled to match.
            const unsigned grey = (3 * r + 3 * g + b) / 10;
            // At saturation 50, the channels 20, 20, 10 have grey 13 and move halfway to it: red
            // 16, green 23, blue 11.
            colors[i] = redTable[(grey * mix + keep * r) / 100] | greenTable[(2 * grey * mix + keep * g) / 100] |
                        blueTable[(grey * mix + keep * b) / 100];
        }
        return;
    }
    // Above 100 the mix runs from the channel itself toward a point that lies further from grey,
    // three times the channel minus twice the grey. At 150, the channels 20, 20, 10 with grey 13
    // become 27, 14 and 7.
    const int w = 200 - ps;
    const int a = ps - 100;
    for (int i = 0; i < 256; ++i) {
        const TVelinRgb e = m_palette[i];
        const int r = e.Red >> 3, g = e.Green >> 2, b = e.Blue >> 3;
        const int grey = (3 * r + 3 * g + b) / 10;
        // The stretched values can fall below 0 or pass the field's maximum, and they are table
        // indices, so they must be clamped before the look-up.
        colors[i] = redTable[clampInt((w * r + a * (3 * r - 2 * grey)) / 100, 0, 31)] |
                    greenTable[clampInt((w * g + a * (3 * g - 4 * grey)) / 100, 0, 63)] |
                    blueTable[clampInt((w * b + a * (3 * b - 2 * grey)) / 100, 0, 31)];
    }
}

// Converts each entry to hue, saturation and value, turns the hue and converts back. The palette
// itself is overwritten, so calls add up, and rounding means that turning back need not restore
// the exact colours.
void TVelinSheet::RotateHue(int degrees)
{
    if (degrees != 0) {
        // Entry 0, the transparent colour, is not rotated.
        for (int i = 1; i < 256; ++i) {
            TVelinRgb& e = m_palette[i];
            const int red = e.Red, green = e.Green, blue = e.Blue;
            const int v = std::max({red, green, blue});
            const int delta = v - std::min({red, green, blue});
            const int s = v == 0 ? 0 : delta * 255 / v;
            // As v is at most 255, a nonzero delta always gives s of at least 1. So only greys and
            // black leave here, and the divisions by delta below cannot divide by zero.
            if (s == 0) {
                e = TVelinRgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
                continue;
            }
            double h;
            // The largest channel sets the base angle, 0 for red, 120 for green and 240 for blue;
            // the other two shift it by up to 60 degrees either way.
            if (red == v) {
                h = static_cast<double>(green - blue) / delta * 60.0;
            } else if (green == v) {
                h = (static_cast<double>(blue - red) / delta + 2.0) * 60.0;
            } else {
                h = (static_cast<double>(red - green) / delta + 4.0) * 60.0;
            }
            if (h < 0) {
                h += 360.0;
            }
            // The remainder keeps its sign in C++, so negative angles need the correction below:
            // hue 30 turned by -90 gives -60, then 300.
            int hue = static_cast<int>(std::nearbyint(h + degrees)) % 360;
            if (hue < 0) {
                hue += 360;
            }
            const int sector = hue / 60;
            const double f = hue / 60.0 - sector;
            const double l = static_cast<double>(s) * v / 255.0;
            const double m = std::nearbyint(f * l);
            const double c = v - l;
            const double vv = v;
            // One row per 60 degrees: one channel is at the value, one at the lowest level c, and
            // the third ramps between them. Pure red turned by 120 lands in sector 2 with f = 0
            // and gives (0, 255, 0).
            const double sectors[6][3] = {{vv, m + c, c},  {vv - m, vv, c}, {c, vv, m + c},
                                          {c, vv - m, vv}, {m + c, c, vv},  {vv, c, vv - m}};
            const double* rgb = sectors[sector];
            auto channel = [](double x) {
                return static_cast<std::uint8_t>(std::clamp(std::nearbyint(x), 0.0, 255.0));
            };
            e = TVelinRgb{channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
        }
    }
    // Runs for 0 degrees too, so earlier palette edits still reach the table.
    UpdateColors();
}

void TVelinSheet::CopyFromBitmap(const TVelinBitmap& bitmap, TPoint sourcePoint)
{
    // Checked before anything changes, so a rejected bitmap does not alter the sheet.
    if (bitmap.PixelFormat() != TPixelFormat::pf8bit) {
        throw EInvalidGraphic("画像フォーマットが不正です");
    }
    // Must come before the clipping, which uses the sheet's new size.
    if (AutoSize) {
        SetSize(bitmap.Width(), bitmap.Height());
    }
    // The source rectangle has the bitmap's full size but starts at the source point, so it can
    // reach beyond the bitmap; clipping cuts it to what both bitmap and sheet contain.
    const TVelinClip clip =
        ClipBlit(0, 0, m_width, m_height, Bounds(sourcePoint.X, sourcePoint.Y, bitmap.Width(), bitmap.Height()),
                 bitmap.Width(), bitmap.Height());
    for (int y = 0; y < clip.Height; ++y) {
        std::memcpy(Row(clip.DestY + y) + clip.DestX, bitmap.ScanLine(clip.SourceY + y) + clip.SourceX,
                    static_cast<std::size_t>(clip.Width));
    }
    // The whole palette is replaced, even when clipping left few pixels or none to copy.
    m_palette = bitmap.Palette;
    UpdateColors();
}

namespace {

// Runs one load; with RaiseErrors::No a failure leaves the sheet cleared.
template <typename Load> void guardedLoad(TVelinSheet& sheet, RaiseErrors raiseErrors, Load load)
{
    // Clearing first means that even a load that does nothing, as for an empty file name, leaves a
    // cleared sheet.
    sheet.Clear();
    try {
        load();
    } catch (const std::exception&) {
        if (raiseErrors == RaiseErrors::Yes) {
            throw;
        }
        // The load may have changed the sheet before it failed. The size is not reset by this.
        sheet.Clear();
    }
}

} // namespace

void TVelinSheet::LoadFromFile(const std::string& fileName, RaiseErrors raiseErrors)
{
    LoadFromFileAt(fileName, TPoint{0, 0}, raiseErrors);
}

void TVelinSheet::LoadFromFileAt(const std::string& fileName, TPoint sourcePoint, RaiseErrors raiseErrors)
{
    guardedLoad(*this, raiseErrors, [&] {
        if (fileName.empty()) {
            return;
        }
        TVelinBitmap bitmap;
        LoadImageFile(bitmap, fileName);
        CopyFromBitmap(bitmap, sourcePoint);
    });
}

void TVelinSheet::LoadFromBitmapResource(const TVelinResourceModule& module, const std::string& resourceName,
                                         RaiseErrors raiseErrors)
{
    guardedLoad(*this, raiseErrors, [&] {
        // The resource is looked up inside the guarded call, so a missing one obeys raiseErrors
        // just as a broken image does.
        CopyFromBitmap(LoadBmpResource(findResource(module, "BITMAP", resourceName)), TPoint{0, 0});
    });
}

void TVelinSheet::LoadFromXyzResource(const TVelinResourceModule& module, const std::string& resourceName,
                                      RaiseErrors raiseErrors)
{
    guardedLoad(*this, raiseErrors, [&] {
        CopyFromBitmap(TVelinXyz::LoadFromBytes(findResource(module, "XYZ", resourceName)), TPoint{0, 0});
    });
}

void TVelinSheet::Mirror()
{
    for (int y = 0; y < m_height; ++y) {
        std::reverse(Row(y), Row(y) + m_width);
    }
}

bool TVelinSheet::SameContent(const TRect& a, const TRect& b) const
{
    if (a.IsEmpty() && b.IsEmpty()) {
        return true;
    }
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    const TRect bounds = GetBounds();
    // Rectangles reaching outside the sheet are compared on their inside part only when both
    // parts still have the same shape; otherwise they differ.
    const TRect ca = IntersectRect(a, bounds);
    const TRect cb = IntersectRect(b, bounds);
    // Compares how much was cut from each rectangle. With equal sizes, one starting at x = -5
    // loses five columns and one at x = 0 loses none, so they count as different.
    if (ca.Left - a.Left != cb.Left - b.Left || ca.Top - a.Top != cb.Top - b.Top || ca.Width() != cb.Width() ||
        ca.Height() != cb.Height()) {
        return false;
    }
    for (int y = 0; y < ca.Height(); ++y) {
        if (std::memcmp(Row(ca.Top + y) + ca.Left, Row(cb.Top + y) + cb.Left, static_cast<std::size_t>(ca.Width())) !=
            0) {
            return false;
        }
    }
    return true;
}

bool TVelinSheet::IsClear(const TRect& rect) const
{
    // Pixels outside the sheet are not looked at, so they cannot make the answer false.
    const TRect r = IntersectRect(rect, GetBounds());
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* row = Row(y);
        for (int x = r.Left; x < r.Right; ++x) {
            if (row[x] != 0) {
                return false;
            }
        }
    }
    return true;
}

bool TVelinSheet::IsSolid(const TRect& rect) const
{
    const TRect r = IntersectRect(rect, GetBounds());
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint8_t* row = Row(y);
        // Searches a whole row for a zero byte at once; the first one found settles the answer.
        if (std::memchr(row + r.Left, 0, static_cast<std::size_t>(r.Width())) != nullptr) {
            return false;
        }
    }
    return true;
}

void TVelinSheet::FillRect(const TRect& rect, std::uint8_t index)
{
    const TRect r = IntersectRect(rect, GetBounds());
    for (int y = r.Top; y < r.Bottom; ++y) {
        std::memset(Row(y) + r.Left, index, static_cast<std::size_t>(r.Width()));
    }
}

// Only indices are copied, so the pixels show in this sheet's palette, not the source's.
void TVelinSheet::CopyRect(int x, int y, const TVelinSheet& source, const TRect& sourceRect)
{
    const TVelinClip c = ClipBlit(x, y, m_width, m_height, sourceRect, source.Width(), source.Height());
    if (c.Empty()) {
        return;
    }
    for (int j = 0; j < c.Height; ++j) {
        const std::uint8_t* from = source.Row(c.SourceY + j) + c.SourceX;
        std::uint8_t* to = Row(c.DestY + j) + c.DestX;
        // The source's flag decides here; this sheet's own Transparent has no effect on the copy.
        if (source.Transparent) {
            for (int i = 0; i < c.Width; ++i) {
                if (from[i] != 0) {
                    to[i] = from[i];
                }
            }
        } else {
            // memmove: the source may be this very sheet.
            std::memmove(to, from, static_cast<std::size_t>(c.Width));
        }
    }
}
