/*
 * Writes a complete game folder from data built in memory. writeDemoGame makes the folder, then
 * has the data files, the assets and the ini file written into it in turn; the steps share nothing
 * but the folder path. A failed write in writeFile or a failed ini save ends the run with an
 * exception, and files already written stay where they are.
 */
#include "kit/demo/DemoGame.h"
#include "runtime/platform/FileBytes.h"

#include "kit/demo/Assets.h"
#include "kit/demo/Database.h"
#include "kit/demo/Images.h"
#include "kit/demo/MapTree.h"
#include "kit/demo/Maps.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/platform/IniFile.h"
#include "runtime/platform/TextCodec.h"

#include <fstream>
#include <span>

namespace demo {

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, std::span<const std::uint8_t> bytes)
{
    // Binary mode keeps line-end bytes inside images and sounds unchanged, and trunc drops the
    // rest of a longer file left by an earlier run.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw Exception("cannot write " + path.string());
    }
}

// Every asset folder the runtime looks in, also those the demo leaves empty.
constexpr const char* kAssetFolders[] = {"ChipSet",  "CharSet", "FaceSet",  "System",  "Title", "GameOver", "Battle",
                                         "Backdrop", "Monster", "Panorama", "Picture", "Music", "Sound",    "Movie"};

void writeAssets(const fs::path& folder)
{
    // writeFile makes no folders, so these must exist before the first asset is written. Folders
    // that already exist are accepted, so the demo can be written over itself.
    for (const char* sub : kAssetFolders) {
        fs::create_directories(folder / sub);
    }
    for (const ImageAsset& image : demoImages()) {
        writeFile(folder / image.folder / (image.name + "." + imageExtension(image.format)),
                  encodeImage(image.picture, image.format));
    }
    for (const AssetFile& tune : demoMusic()) {
        writeFile(folder / "Music" / (tune.name + ".mid"), tune.bytes);
    }
    for (const AssetFile& sound : demoSounds()) {
        writeFile(folder / "Sound" / (sound.name + ".wav"), sound.bytes);
    }
}

void writeIni(const fs::path& folder)
{
    IniFile ini;
    // The demo carries every asset it uses, so it needs no runtime package.
    ini.WriteString("NORVALE_RT", "FullPackageFlag", "1");
    // The title holds Japanese characters, so it is converted from UTF-8 to code page 932 before
    // it goes into the ini.
    ini.WriteString("NORVALE_RT", "GameTitle", Utf8ToCp932("Norvale - ノルヴェイルの小さな冒険"));
    if (!ini.Save((folder / "NORVALE_RT.ini").string())) {
        throw Exception("cannot write " + (folder / "NORVALE_RT.ini").string());
    }
}

void writeData(const fs::path& folder)
{
    TLcfDataBase db;
    fillDatabase(db);
    db.SaveToFile((folder / TLcfDataBase::kFileName).string());

    TLcfMapTree tree;
    fillMapTree(tree);
    tree.SaveToFile((folder / TLcfMapTree::kFileName).string());

    using Builder = std::unique_ptr<TLcfMap> (*)();
    // The map number picks the file name, so each builder must use a number of its own or a later
    // map would replace an earlier one.
    for (Builder build : {&buildTown, &buildPlains, &buildCave, &buildHouse}) {
        const std::unique_ptr<TLcfMap> map = build();
        // Written as it stands: the save count of a fresh map stays 0.
        WriteWholeFile((folder / TLcfMap::FileName(map->Number)).string(), map->SaveToMemory());
    }
}

} // namespace

void writeDemoGame(const fs::path& folder)
{
    // writeData comes next and puts its files straight into this folder without creating it.
    fs::create_directories(folder);
    writeData(folder);
    writeAssets(folder);
    writeIni(folder);
}

} // namespace demo
