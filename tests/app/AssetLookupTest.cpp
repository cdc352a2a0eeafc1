/*
 * Checks how asset names become paths, along with the small path helpers and the startup words,
 * using real files in temporary folders. The lookup tests work on process-wide state: the game
 * folder, the shared settings and the folder listings kept by FileFinder. The fixture points the
 * first two at a fresh folder before each test and drops the listings whenever it changes the
 * disk. Expected paths are built from game() and package(), which end in a slash.
 */
#include "runtime/app/AssetLookup.h"

#include "runtime/app/AssetPaths.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A game folder and a runtime package folder of their own, with the settings file naming the package.
class AssetLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_root / "game");
        fs::create_directories(m_root / "package");
        SetGameFolder((m_root / "game").string());
        usePackage((m_root / "package").string());
    }
    void TearDown() override { FileFinder::Shared().clear(); }
    void usePackage(const std::string& value)
    {
        // The stream is a temporary, closed at the end of its statement, so the settings are fully
        // on disk when openShared is called with their path.
        std::string settings = (m_root / "settings.ini").string();
        std::ofstream(settings) << "[NORVALE2000]\nRuntimePackagePath=" << value << "\n";
        SettingsStore::openShared(settings);
        FileFinder::Shared().clear();
    }
    // Creates or overwrites a file below the root, making its parent folders. The listings are
    // cleared last; otherwise a folder looked up earlier in the test could still be answered from
    // its old contents.
    std::string touch(const std::string& relative, const std::string& content = "x")
    {
        fs::path p = m_root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        FileFinder::Shared().clear();
        return p.string();
    }
    std::string game() const { return (m_root / "game").string() + "/"; }
    std::string package() const { return (m_root / "package").string() + "/"; }

    // Must stay declared before m_root, which is initialized from it; members are initialized in
    // the order of their declaration.
    testsupport::TempFolder m_folder{"norvale-assets"};
    fs::path m_root = m_folder.path();
};

} // namespace

TEST_F(AssetLookupTest, GameFolderWinsOverThePackageWhateverTheFormat)
{
    touch("package/CharSet/Hero.png");
    touch("game/CharSet/Hero.xyz");
    // Within one folder .png comes before .xyz, so getting the .xyz shows that all extensions are
    // tried in the game folder before the package is looked at.
    EXPECT_EQ(ResolveAsset("Hero", AssetFolder::CharSet, PictureExtensions), game() + "CharSet/Hero.xyz");
}

TEST_F(AssetLookupTest, ExtensionOrderWithinAFolder)
{
    touch("game/Picture/a.xyz");
    touch("game/Picture/a.png");
    // Files are added from the weaker extension to the stronger: .png beats .xyz, then .bmp beats
    // both. The order belongs to the list and not to the time of creation.
    EXPECT_EQ(ResolveAsset("a", "Picture", PictureExtensions), game() + "Picture/a.png");
    touch("game/Picture/a.bmp");
    EXPECT_EQ(ResolveAsset("a", "Picture", PictureExtensions), game() + "Picture/a.bmp");
    touch("game/Music/Town.wav");
    touch("game/Music/Town.mid");
    EXPECT_EQ(ResolveAsset("Town", "Music", MusicExtensions), game() + "Music/Town.mid");
    touch("package/Movie/Intro.mpg");
    EXPECT_EQ(ResolveAsset("Intro", "Movie", MovieExtensions), package() + "Movie/Intro.mpg");
}

TEST_F(AssetLookupTest, CaseAndUtf8OnDisk)
{
    // A game made on Windows names "system" and "Window1"; on disk they are spelled otherwise,
    // and a Shift-JIS face name ("顔" = 0x8A 0xE7) is stored under its UTF-8 name.
    touch("game/SYSTEM/window1.PNG");
    touch("package/faceset/\xE9\xA1\x94.Xyz");
    // The result carries the spelling found on disk, not the one asked for, so it can be opened on
    // a file system that tells upper and lower case apart.
    EXPECT_EQ(ResolveAsset("Window1", "System", PictureExtensions), game() + "SYSTEM/window1.PNG");
    EXPECT_EQ(ResolveAsset("\x8A\xE7", "FaceSet", PictureExtensions), package() + "faceset/\xE9\xA1\x94.Xyz");
}

TEST_F(AssetLookupTest, NotFoundEmptyAndDoubleExtension)
{
    EXPECT_EQ(ResolveAsset("", "Sound", SoundExtensions), "");
    // A miss hands back the name as it was given, still in its Shift-JIS bytes, so a caller can't
    // tell a miss by an empty result unless the name was empty.
    EXPECT_EQ(ResolveAsset("Missing\x82\xA0", "Sound", SoundExtensions), "Missing\x82\xA0");
    // A name carrying an extension gets each of the list's appended.
    touch("game/Title/t.png.xyz");
    EXPECT_EQ(ResolveAsset("t.png", "Title", PictureExtensions), game() + "Title/t.png.xyz");
    touch("game/Title/u.png");
    // The file u.png exists, but only names such as "u.png.bmp" and "u.png.png" are tried, so this
    // is a miss and returns the bare name.
    EXPECT_EQ(ResolveAsset("u.png", "Title", PictureExtensions), "u.png");
}

TEST_F(AssetLookupTest, PackagePathGetsItsDelimiterAndEmptyMeansCurrentFolder)
{
    // Cutting the last character removes the slash that package() adds, so the setting is stored
    // without one and RuntimePackagePath has to put it back.
    usePackage(package().substr(0, package().size() - 1));
    EXPECT_EQ(RuntimePackagePath(), package());
    touch("package/Sound/Bell.wav");
    EXPECT_EQ(ResolveAsset("Bell", "Sound", SoundExtensions), package() + "Sound/Bell.wav");

    usePackage("");
    EXPECT_EQ(RuntimePackagePath(), "");
    // The current folder belongs to the whole process, so it is saved and put back. A failed
    // EXPECT doesn't leave the test, so the restoring line is still reached.
    fs::path saved = fs::current_path();
    fs::current_path(m_root / "package");
    EXPECT_EQ(ResolveAsset("Bell", "Sound", SoundExtensions), "Sound/Bell.wav");
    fs::current_path(saved);
}

TEST_F(AssetLookupTest, FullPackageFlagAndGameFiles)
{
    // No ini file has been written yet, and a missing file counts as flag off.
    EXPECT_FALSE(FullPackage());
    touch("game/norvale_rt.INI", "[NORVALE_RT]\r\nFullPackageFlag=1\r\n");
    EXPECT_TRUE(FullPackage());
    // touch replaces the file's whole content. Section and key are now in lower case and are still
    // found, so the flag drops back to off.
    touch("game/norvale_rt.INI", "[norvale_rt]\r\nfullpackageflag=0\r\n");
    EXPECT_FALSE(FullPackage());
    EXPECT_EQ(FindGameFile("NORVALE_RT.INI"), game() + "norvale_rt.INI");
    // Save01.lsd doesn't exist; unlike ResolveAsset, a miss here gives the full path in the game
    // folder.
    EXPECT_EQ(FindGameFile("Save01.lsd"), game() + "Save01.lsd");
}

TEST_F(AssetLookupTest, LooksUpEachFolderOnce)
{
    touch("game/ChipSet/a.png");
    // "a" is found in the game folder, while "b" is in neither and so drives the search on into
    // the package. Over twenty calls, even the repeated misses add no listing.
    for (int i = 0; i < 10; ++i) {
        ResolveAsset("a", "ChipSet", PictureExtensions);
        ResolveAsset("b", "ChipSet", PictureExtensions);
    }
    // The game folder, its ChipSet, the package folder (no ChipSet there).
    EXPECT_EQ(FileFinder::Shared().listings(), 3u);
}

TEST(AssetPaths, SmallHelpers)
{
    EXPECT_EQ(IncludeDelimiter("/a/b"), "/a/b/");
    EXPECT_EQ(IncludeDelimiter("/a/b/"), "/a/b/");
    EXPECT_EQ(TempFolder().back(), '/');
    EXPECT_EQ(Clamp(-5, 0, 10), 0);
    EXPECT_EQ(Clamp(15, 0, 10), 10);
    EXPECT_EQ(Clamp(7, 0, 10), 7);
    EXPECT_TRUE(IsLetter('a'));
    EXPECT_TRUE(IsLetter('Z'));
    EXPECT_FALSE(IsLetter('0'));
    // 0x82 lies above ASCII and can open a Shift-JIS pair; '[' is 0x5B, the code right after 'Z'.
    EXPECT_FALSE(IsLetter(0x82));
    EXPECT_FALSE(IsLetter('['));
}

TEST(AssetPaths, DocumentsFolderFallsBackToTheDesktop)
{
    setenv("XDG_DOCUMENTS_DIR", "/docs", 1);
    EXPECT_EQ(DocumentsFolder(), "/docs/");
    unsetenv("XDG_DOCUMENTS_DIR");
    // The value is copied into a string before unsetenv, after which the pointer from getenv may
    // no longer be valid.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    setenv("XDG_DESKTOP_DIR", "/desk", 1);
    EXPECT_EQ(DocumentsFolder(), "/desk/");
    unsetenv("XDG_DESKTOP_DIR");
    if (!home.empty()) {
        setenv("HOME", home.c_str(), 1);
    }
}

TEST(AssetPaths, IsRiffFile)
{
    // Sizes are given explicitly because the first content holds zero bytes, where strlen would
    // stop after 5 of its 12. Four bytes "RIFF" are enough for a yes; three are not.
    testsupport::TempFolder folder{"norvale-riff"};
    const fs::path dir = folder.path();
    struct Case {
        const char* content;
        size_t size;
        bool riff;
    } cases[] = {
        {"RIFF\x04\0\0\0WAVE", 12, true}, {"RIFF", 4, true}, {"RIF", 3, false}, {"MThd", 4, false}, {"", 0, false}};
    for (const Case& c : cases) {
        std::string path = (dir / "f").string();
        std::ofstream(path, std::ios::binary).write(c.content, static_cast<std::streamsize>(c.size));
        EXPECT_EQ(IsRiffFile(path), c.riff) << c.size;
    }
    EXPECT_FALSE(IsRiffFile((dir / "missing").string()));
}

TEST(StartupSettings, WordsAndFolder)
{
    // The words count by position: play mode first, then the title, the window and the troop.
    std::string words[] = {"TestPlay", "HideTitle", "Window"};
    StartupWords w = ReadStartupWords(words, 3);
    ApplyStartupWords(w);
    EXPECT_TRUE(IsTestPlay);
    EXPECT_FALSE(IsBattleTest);
    EXPECT_FALSE(ShowLogo);
    EXPECT_FALSE(ShowTitle);
    EXPECT_TRUE(w.window);

    // A battle test also turns IsTestPlay on. "x" in the second place is not HideTitle, so the
    // title is shown again.
    std::string battle[] = {"BattleTest", "x", "window", "12"};
    w = ReadStartupWords(battle, 4);
    ApplyStartupWords(w);
    EXPECT_TRUE(IsBattleTest);
    EXPECT_TRUE(IsTestPlay);
    EXPECT_TRUE(ShowTitle);
    EXPECT_FALSE(w.window); // words compare exactly
    EXPECT_EQ(w.troop, "12");

    // With a count of 0 a null pointer is accepted, and the global flags return to their defaults
    // rather than keeping those of the battle test.
    ApplyStartupWords(ReadStartupWords(nullptr, 0));
    EXPECT_FALSE(IsTestPlay);
    EXPECT_TRUE(ShowLogo);
    EXPECT_TRUE(ShowTitle);

    // A missing final slash is added to the folder, and the folder name is the last part of the
    // path with or without it.
    SetGameFolder("/games/My Game");
    EXPECT_EQ(GameFolder, "/games/My Game/");
    EXPECT_EQ(GameFolderName, "My Game");
    SetGameFolder("/games/Other/");
    EXPECT_EQ(GameFolderName, "Other");
}
