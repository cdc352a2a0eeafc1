// Every byte string goes through the same content-based choice as a game's image files, so the
// fuzzer reaches the XYZ, PNG and BMP decoders alike. A decoded 8-bit image becomes a sheet and is
// drawn onto a small board by every blit, with placements taken from the input's last bytes
// (which the decoders ignore), so that clipping is exercised on hostile numbers too.
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinSheet.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Reads signed bytes from the end of the input, backwards; zeros when it runs out.
struct Tail {
    const std::uint8_t* data;
    std::size_t size;
    int next()
    {
        if (size == 0) {
            return 0;
        }
        return static_cast<std::int8_t>(data[--size]);
    }
};

void drawEverything(TVelinSheet& sheet, Tail t)
{
    TVelinBoard board;
    board.SetSize(24, 16);
    board.Brightness = 100 + t.next();
    sheet.Transparent = (t.next() & 1) != 0;
    sheet.Opacity = 255 + t.next();
    sheet.PrimaryColor().SetColors(100 + t.next(), 100 + t.next(), 100 + t.next(), 100 + t.next(), t.next() & 31,
                                   t.next() & 31, t.next() & 31, t.next() & 63, ColorUpdate::Now);
    const TRect source = Rect(t.next(), t.next(), t.next(), t.next());
    board.Draw(t.next(), t.next(), sheet, source);
    board.StretchDraw(Rect(t.next(), t.next(), t.next(), t.next()), sheet, source);
    board.DrawZoomed(t.next(), t.next(), t.next(), t.next(), t.next() / 16.0, sheet, source);
    board.DrawRotated(t.next(), t.next(), t.next(), t.next(), t.next(), t.next() / 16.0, sheet, source);
    board.DrawWaved(t.next(), t.next(), t.next(), t.next(), t.next() / 16.0, t.next(), t.next(), t.next(), sheet,
                    source);
    TVelinSheet other;
    other.SetSize(t.next() & 31, t.next() & 31);
    other.CopyRect(t.next(), t.next(), sheet, source);
    sheet.RotateHue(t.next() * 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TVelinBitmap bitmap = LoadImageBytes(std::span<const std::uint8_t>(data, size));
        if (bitmap.PixelFormat() != TPixelFormat::pf8bit) {
            return 0;
        }
        TVelinSheet sheet;
        sheet.AutoSize = true;
        sheet.CopyFromBitmap(bitmap, TPoint{0, 0});
        drawEverything(sheet, Tail{data, size});
    } catch (const Exception&) {
        // Every refusal is an exception with a message; anything else escapes and is a finding.
    }
    return 0;
}
