/*
 * Picks an image codec by a file name's extension and writes bitmaps through it. The extension is
 * cut from the name, lowered in case and compared with a fixed table whose rows pair a loader with
 * a saver. Saving uses the same lookup and turns an unlisted extension into an exception.
 */
#include "runtime/velin/VelinPictureFormat.h"

#include "runtime/platform/FileBytes.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinPng.h"
#include "runtime/velin/VelinXyz.h"

#include <algorithm>
#include <cctype>

const std::vector<TVelinPictureFormat>& PictureFormats()
{
    // Built on the first call and kept until the program ends, so the pointers FindPictureFormat
    // returns into it stay valid.
    static const std::vector<TVelinPictureFormat> formats = {
        {"png", "Portable Network Graphics", &TVelinPng::LoadFromBytes, &TVelinPng::SaveToBytes},
        {"xyz", "Original Graphics Format", &TVelinXyz::LoadFromBytes, &TVelinXyz::SaveToBytes},
        {"bmp", "Bitmaps", &LoadBmpFromBytes, &SaveBmpToBytes},
    };
    return formats;
}

namespace {

std::string extensionOf(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of('/');
    // A dot before the last slash belongs to a directory: "a.b/pic" has no extension,
    // "a.b/pic.PNG" gives "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

const TVelinPictureFormat* FindPictureFormat(const std::string& fileName)
{
    const std::string ext = extensionOf(fileName);
    for (const TVelinPictureFormat& f : PictureFormats()) {
        if (ext == f.Extension) {
            return &f;
        }
    }
    return nullptr;
}

void SaveImageFile(const TVelinBitmap& bitmap, const std::string& fileName)
{
    const TVelinPictureFormat* format = FindPictureFormat(fileName);
    if (format == nullptr) {
        throw EInvalidGraphic("Unknown picture file extension (." + extensionOf(fileName) + ")");
    }
    // Encoding is complete before the write starts, so a Save that throws leaves the file
    // untouched.
    WriteWholeFile(fileName, format->Save(bitmap));
}
