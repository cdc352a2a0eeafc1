// norvale-kit image IN OUT.png: decodes any image the runtime reads (XYZ, PNG or BMP, chosen by
// content) and writes it as PNG with the runtime's own writer.
#include "kit/KitCommand.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/FileBytes.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinPng.h"

#include <cstdio>

namespace {

int runImage(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: norvale-kit image IN OUT.png\n");
        return 2;
    }
    try {
        TVelinBitmap bitmap;
        LoadImageFile(bitmap, args[0]);
        WriteWholeFile(args[1], TVelinPng::SaveToBytes(bitmap));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

KitCommand imageCommand{"image", "IN OUT.png", "decode an XYZ, PNG or BMP image and write it as PNG", &runImage};

} // namespace
