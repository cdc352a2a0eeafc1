/*
 * Gathers the painted pictures with their folder, name and file format, and turns a picture into
 * file bytes. The list holds the pictures as Canvas objects; encodeImage copies one into an 8-bit
 * bitmap and hands that to the writer for its format. The format also picks the file extension, so
 * encodeImage and imageExtension must agree on each value.
 */
#include "kit/demo/Images.h"

#include "kit/demo/Art.h"
#include "kit/demo/Canvas.h"
#include "kit/demo/OpeningMovie.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinPng.h"
#include "runtime/velin/VelinXyz.h"

#include <cstring>

namespace demo {

namespace {

TVelinBitmap toBitmap(const Canvas& picture)
{
    TVelinBitmap bitmap(picture.width(), picture.height(), TPixelFormat::pf8bit);
    for (int y = 0; y < picture.height(); ++y) {
        // Rows are copied one at a time: the canvas holds them back to back, while the bitmap
        // gives the address of each row itself. In a canvas 320 wide, row 2 starts at byte 2 * 320
        // = 640.
        std::memcpy(bitmap.ScanLine(y), picture.pixels().data() + static_cast<std::size_t>(y) * picture.width(),
                    static_cast<std::size_t>(picture.width()));
    }
    // The pixels are palette indexes, so all 256 entries go along in the same order, used or not,
    // to keep each index on its colour.
    for (int i = 0; i < 256; ++i) {
        bitmap.Palette[static_cast<std::size_t>(i)] = {picture.palette()[i].r, picture.palette()[i].g,
                                                       picture.palette()[i].b};
    }
    return bitmap;
}

} // namespace

std::vector<std::uint8_t> encodeImage(const Canvas& picture, ImageFormat format)
{
    const TVelinBitmap bitmap = toBitmap(picture);
    switch (format) {
    case ImageFormat::Bmp:
        return SaveBmpToBytes(bitmap);
    case ImageFormat::Png:
        return TVelinPng::SaveToBytes(bitmap);
    // Xyz and any value without a case of its own end here, as they do in imageExtension; a new
    // format needs a case in both.
    default:
        return TVelinXyz::SaveToBytes(bitmap);
    }
}

const char* imageExtension(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Bmp:
        return "bmp";
    case ImageFormat::Png:
        return "png";
    default:
        return "xyz";
    }
}

std::vector<ImageAsset> demoImages()
{
    using F = ImageFormat;
    std::vector<ImageAsset> images;
    auto add = [&](const char* folder, const char* name, F format, Canvas picture) {
        images.push_back({folder, name, format, std::move(picture)});
    };
    add("ChipSet", "World", F::Png, paintChipSet());
    add("CharSet", "Heroes", F::Xyz, paintHeroes());
    add("CharSet", "Townsfolk", F::Bmp, paintTownsfolk());
    add("CharSet", "Creatures", F::Png, paintCreatures());
    add("CharSet", "Vehicles", F::Xyz, paintVehicles());
    add("FaceSet", "Faces", F::Bmp, paintFaces());
    add("System", "Window", F::Png, paintSystemGraphic());
    add("Title", "Title", F::Xyz, paintTitle());
    add("GameOver", "GameOver", F::Bmp, paintGameOver());
    // The array is sized by the kind count, so a new kind needs a name here too: a missing one
    // would be a null pointer, which cannot become a string.
    static constexpr const char* kBackdrops[kBackdropKinds] = {"Grassland", "Forest", "Cave", "LavaCave", "Beach"};
    // The remainder deals out the formats in turn: 0 Grassland is Png, 1 Forest Xyz, 2 Cave Bmp, 3
    // LavaCave Png again.
    for (int k = 0; k < kBackdropKinds; ++k) {
        add("Backdrop", kBackdrops[k], k % 3 == 0 ? F::Png : k % 3 == 1 ? F::Xyz : F::Bmp, paintBackdrop(k));
    }
    static constexpr const char* kMonsters[kMonsterKinds] = {"Slime", "Bat", "Wolf", "Ghost", "Golem", "Dragon"};
    // The same cycle, begun at Bmp: Slime is Bmp, Bat Png, Wolf Xyz, Ghost Bmp again.
    for (int k = 0; k < kMonsterKinds; ++k) {
        add("Monster", kMonsters[k], k % 3 == 0 ? F::Bmp : k % 3 == 1 ? F::Png : F::Xyz, paintMonster(k));
    }
    static constexpr const char* kSheets[kBattleSheetKinds] = {"Slash", "Fire", "Sparkle"};
    for (int k = 0; k < kBattleSheetKinds; ++k) {
        add("Battle", kSheets[k], k == 0 ? F::Png : k == 1 ? F::Xyz : F::Bmp, paintBattleSheet(k));
    }
    // The cave map refers to this picture by name as its panorama, so a rename must be made there
    // too.
    add("Panorama", "StarrySky", F::Xyz, paintPanorama());
    static constexpr const char* kPictures[kPictureKinds] = {"IslandMap", "RuneCircle", "Sun"};
    for (int k = 0; k < kPictureKinds; ++k) {
        add("Picture", kPictures[k], k == 0 ? F::Bmp : k == 1 ? F::Png : F::Xyz, paintPicture(k));
    }
    add("Picture", "Homecoming", F::Png, homecomingPicture());
    return images;
}

} // namespace demo
