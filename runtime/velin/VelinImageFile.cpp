/*
 * Picks a decoder from the leading bytes and hands back the decoded bitmap. LoadImageFile reads
 * the whole file and leaves the choice to LoadImageBytes; its target is assigned only after
 * decoding succeeds, so a failure leaves the old picture.
 */
#include "runtime/velin/VelinImageFile.h"

#include "runtime/platform/FileBytes.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinPng.h"
#include "runtime/velin/VelinXyz.h"

#include <cstring>
#include <vector>

TVelinBitmap LoadImageBytes(std::span<const std::uint8_t> bytes)
{
    static const std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    static const std::uint8_t kXyz[4] = {'X', 'Y', 'Z', '1'};
    TVelinBitmap bitmap;
    // The size test keeps memcmp inside short input, which then goes to the bitmap reader.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) {
        bitmap = TVelinPng::LoadFromBytes(bytes);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), kXyz, 4) == 0) {
        bitmap = TVelinXyz::LoadFromBytes(bytes);
    } else {
        bitmap = LoadBmpFromBytes(bytes);
    }
    if (bitmap.Empty()) {
        throw EInvalidGraphic("ビットマップが空です");
    }
    return bitmap;
}

void LoadImageFile(TVelinBitmap& bitmap, const std::string& fileName)
{
    const std::vector<std::uint8_t> bytes = ReadWholeFile(fileName);
    bitmap = LoadImageBytes(bytes);
}
