// The demo folder the build writes: complete, loadable by every loader of the runtime, and the
// same bytes every time it is written.

#include "tests/demo/DemoSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "kit/demo/DemoGame.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/IniFile.h"
#include "runtime/velin/VelinImageFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using demotest::demoFolder;

// Lists the regular files below a folder at any depth, as paths relative to it, so that the lists
// of two different folders can be compared directly. Directories themselves are left out, so an
// empty one does not show.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (e.is_regular_file()) {
            files.push_back(fs::relative(e.path(), folder));
        }
    }
    // The directory iterator promises no order, so without sorting two equal folders could give
    // different lists.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(DemoFolder, HoldsTheIniTheDataFilesAndEveryAssetFolder)
{
    const fs::path game = demoFolder();
    ASSERT_TRUE(fs::exists(game / "NORVALE_RT.ldb")) << "the build did not write " << game;
    const IniFile ini = IniFile::Load((game / "NORVALE_RT.ini").string());
    // The fallbacks here and in the next line, 0 and an empty string, are values the checks
    // refuse, so a missing key cannot pass as a good one.
    EXPECT_EQ(ini.ReadInteger("NORVALE_RT", "FullPackageFlag", 0), 1);
    EXPECT_FALSE(ini.ReadString("NORVALE_RT", "GameTitle", "").empty());
    EXPECT_TRUE(fs::exists(game / "NORVALE_RT.lmt"));
    for (const char* map : {"Map0001.lmu", "Map0002.lmu", "Map0003.lmu", "Map0004.lmu"}) {
        EXPECT_TRUE(fs::exists(game / map)) << map;
    }
    // Movie is not in the list, because a build without ffmpeg has no opening movie. A folder that
    // is missing altogether makes is_empty throw, which ends the test there.
    for (const char* folder : {"ChipSet", "CharSet", "FaceSet", "System", "Title", "GameOver", "Battle", "Backdrop",
                               "Monster", "Panorama", "Picture", "Music", "Sound"}) {
        EXPECT_TRUE(fs::is_directory(game / folder)) << folder;
        EXPECT_FALSE(fs::is_empty(game / folder)) << folder;
    }
}

TEST(DemoFolder, DatabaseLoadsWithTheGamesTables)
{
    TLcfDataBase db;
    db.LoadFromFile((demoFolder() / TLcfDataBase::kFileName).string());
    // The counts are exact, so adding or removing a record in the demo's database means changing
    // the number here too. The names checked between them show that the records hold their
    // contents and not just the right number of entries.
    EXPECT_EQ(db.Player.Count(), 4);
    EXPECT_EQ(db.Player.Get(1).Name, "Aren");
    EXPECT_EQ(db.Skill.Count(), 6);
    EXPECT_EQ(db.Item.Count(), 14);
    EXPECT_EQ(db.Monster.Count(), 6);
    EXPECT_EQ(db.MonGroup.Count(), 6);
    EXPECT_EQ(db.MonGroup.Get(5).Pages.Count(), 3); // the guardian's battle events
    EXPECT_EQ(db.Ground.Count(), 11);
    EXPECT_EQ(db.Status.Count(), 4);
    EXPECT_EQ(db.Animation.Count(), 3);
    EXPECT_EQ(db.Animation.Get(1).FrameCount(), 10);
    EXPECT_EQ(db.ChipSet.Get(1).Picture, "World");
    EXPECT_EQ(db.CommonEvent.Count(), 3);
    EXPECT_EQ(db.CommonEvent.Get(2).StartTrigger, TLcfCommonEventItem::Parallel);
    EXPECT_EQ(db.Switch.Count(), 11);
    EXPECT_EQ(db.Variable.Count(), 4);
    EXPECT_EQ(db.System.PartySize, 2);
    EXPECT_EQ(db.System.Party, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(db.System.TitlePicture, "Title");
    EXPECT_EQ(db.System.SystemGraphic, "Window");
    EXPECT_EQ(db.Vocabulary.Text(TLcfVocabulary::NewGame), "New Game");
}

TEST(DemoFolder, MapTreeAndEveryMapLoad)
{
    TLcfDataBase db;
    db.LoadFromFile((demoFolder() / TLcfDataBase::kFileName).string());
    TLcfMapTree tree;
    tree.LoadFromFile((demoFolder() / TLcfMapTree::kFileName).string());
    EXPECT_EQ(tree.StartPosition.PartyMap, 1);
    EXPECT_EQ(tree.StartPosition.BoatMap, 2);
    EXPECT_EQ(tree.StartPosition.ShipMap, 2);
    EXPECT_EQ(tree.StartPosition.AirshipMap, 2);
    // The display order must have one entry for each node, the areas included, as Count() covers
    // them too.
    EXPECT_EQ(tree.TreeOrder.size(), static_cast<size_t>(tree.Count()));
    // Asks for the troops at position (8, 6) of map 2. Troops 3 and 2 occur twice in the answer:
    // the lists are joined in order and duplicates are kept.
    EXPECT_EQ(tree.EncounterTroops(2, 8, 6), (std::vector<int32_t>{1, 3, 2, 3, 2})); // plains, then the forest area
    int maps = 0;
    for (int i = 0; i < tree.Count(); ++i) {
        const TLcfMapTreeItem& node = *tree.ItemAt(i);
        if (node.Number == 0 || node.IsArea()) {
            continue;
        }
        TLcfMap map;
        ASSERT_NO_THROW(map.LoadFromFile((demoFolder() / TLcfMap::FileName(node.Number)).string())) << node.Number;
        EXPECT_EQ(map.Lower.Width(), map.Width);
        EXPECT_GT(map.Events.Count(), 0) << node.Number;
        ++maps;
    }
    EXPECT_EQ(maps, 4);
}

// Every picture loads as an 8-bit image of the size its folder asks for, and the three formats
// all occur.
TEST(DemoFolder, EveryPictureLoadsAsAnEightBitImageOfItsFoldersSize)
{
    // Width and height by folder. Folders without an entry, such as Monster, Panorama and Picture,
    // are held only to the 8-bit format.
    const std::map<std::string, std::pair<int, int>> sizes = {
        {"ChipSet", {480, 256}}, {"CharSet", {288, 256}},  {"FaceSet", {192, 192}},  {"System", {160, 80}},
        {"Title", {320, 240}},   {"GameOver", {320, 240}}, {"Backdrop", {320, 160}}, {"Battle", {480, 192}},
    };
    std::set<std::string> formats;
    int pictures = 0;
    for (const fs::path& file : filesIn(demoFolder())) {
        // The first part of the relative path is the asset folder. For a file at the top level it
        // is the file's own name, which is why the data files are told apart by extension below.
        // Anything not excluded there must load as a picture.
        const std::string folder = file.begin()->string();
        if (folder == "Music" || folder == "Sound" || folder == "Movie" || file.extension() == ".ldb" ||
            file.extension() == ".lmt" || file.extension() == ".lmu" || file.extension() == ".ini") {
            continue;
        }
        TVelinBitmap bitmap;
        ASSERT_NO_THROW(LoadImageFile(bitmap, (demoFolder() / file).string())) << file;
        EXPECT_EQ(bitmap.PixelFormat(), TPixelFormat::pf8bit) << file;
        if (auto it = sizes.find(folder); it != sizes.end()) {
            EXPECT_EQ(bitmap.Width(), it->second.first) << file;
            EXPECT_EQ(bitmap.Height(), it->second.second) << file;
        }
        formats.insert(file.extension().string());
        ++pictures;
    }
    // Compares whole sets, so a format that no longer occurs fails just as an additional one does.
    EXPECT_EQ(formats, (std::set<std::string>{".bmp", ".png", ".xyz"}));
    EXPECT_EQ(pictures, 28);
}

TEST(DemoFolder, MusicIsMidiAndSoundsAreWave)
{
    for (const fs::path& file : filesIn(demoFolder())) {
        const std::string folder = file.begin()->string();
        if (folder != "Music" && folder != "Sound") {
            continue;
        }
        const std::vector<std::uint8_t> bytes = testsupport::readFileBytes(demoFolder() / file);
        // 44 bytes is the size of the WAVE header before any samples, and also of a MIDI file with
        // a single note as the demo's writer makes it (14 + 8 + 22). The test must stop here on a
        // shorter file, since the next line reads the first four bytes.
        ASSERT_GE(bytes.size(), 44u) << file;
        const std::string magic(bytes.begin(), bytes.begin() + 4);
        EXPECT_EQ(magic, folder == "Music" ? "MThd" : "RIFF") << file;
    }
}

// Writing the demo again, here, gives the build's folder byte for byte.
TEST(DemoFolder, IsTheSameBytesEveryTimeItIsWritten)
{
    // A temporary folder keeps the second writing apart from the build's folder, which the other
    // tests read.
    testsupport::TempFolder again{"norvale-demo"};
    demo::writeDemoGame(again.path());
    std::vector<fs::path> built = filesIn(demoFolder());
    // The opening movie is encoded by the build with ffmpeg afterwards (DemoMovieTest).
    std::erase(built, fs::path("Movie/Opening.avi"));
    // The lists must agree before contents are compared: this catches files present on one side
    // only, and the loop can then open each path in both folders.
    ASSERT_EQ(filesIn(again.path()), built);
    for (const fs::path& file : built) {
        EXPECT_EQ(testsupport::readFileBytes(again.path() / file), testsupport::readFileBytes(demoFolder() / file))
            << file;
    }
}

// Has the kit program read each data file and write it out again, then compares the bytes.
// Anything the loader drops or the writer orders or encodes differently shows as a difference.
TEST(DemoFolder, ResaveReproducesEveryDataFile)
{
    testsupport::TempFolder out{"norvale-demo"};
    for (const char* name :
         {"NORVALE_RT.ldb", "NORVALE_RT.lmt", "Map0001.lmu", "Map0002.lmu", "Map0003.lmu", "Map0004.lmu"}) {
        const fs::path resaved = out.path() / name;
        // Stops at the first failed run, since there may then be no output file to compare.
        ASSERT_EQ(testsupport::runProgram(
                      {demotest::kitProgram(), "resave", (demoFolder() / name).string(), resaved.string()})
                      .exitCode,
                  0)
            << name;
        EXPECT_EQ(testsupport::readFileBytes(resaved), testsupport::readFileBytes(demoFolder() / name)) << name;
    }
}

} // namespace
