// Every byte string goes through the same content-based choice as a game's image files, so the
// fuzzer reaches the XYZ, PNG and BMP decoders alike; decoded bitmaps also go through a sheet.
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinSheet.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const TVelinBitmap bitmap = LoadImageBytes(std::span<const std::uint8_t>(data, size));
        TVelinSheet sheet;
        sheet.AutoSize = true;
        sheet.CopyFromBitmap(bitmap, TPoint{0, 0});
    } catch (const Exception&) {
        // Every refusal is an exception with a message; anything else escapes and is a finding.
    }
    return 0;
}
