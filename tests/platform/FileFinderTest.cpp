#include "runtime/platform/FileFinder.h"

#include "runtime/platform/CodePage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FileFinderTest : public ::testing::Test {
protected:
    void touch(const std::string& relative)
    {
        fs::path p = m_root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    std::string root() const { return m_root.string() + "/"; }

    testsupport::TempFolder m_folder{"norvale-finder"};
    fs::path m_root = m_folder.path();
};

} // namespace

TEST_F(FileFinderTest, MatchesEveryComponentRegardlessOfCase)
{
    touch("ChipSet/World.PNG");
    FileFinder finder;
    EXPECT_EQ(finder.find(root(), {"chipset", "world.png"}), root() + "ChipSet/World.PNG");
    EXPECT_EQ(finder.findPath(root(), "CHIPSET/WORLD.png"), root() + "ChipSet/World.PNG");
    EXPECT_EQ(finder.find(root(), {"chipset", "world.bmp"}), std::nullopt);
}

TEST_F(FileFinderTest, ShiftJisNameFindsItsUtf8Spelling)
{
    // "村" in CP932 is 0x91 0xBA; on disk the file carries its UTF-8 name, with an upper-case extension.
    touch("CharSet/\xE6\x9D\x91.XYZ");
    FileFinder finder;
    EXPECT_EQ(finder.find(root(), {"CharSet", "\x91\xBA.xyz"}), root() + "CharSet/\xE6\x9D\x91.XYZ");
    // A UTF-8 name finds it too.
    EXPECT_EQ(finder.find(root(), {"charset", "\xE6\x9D\x91.xyz"}), root() + "CharSet/\xE6\x9D\x91.XYZ");
}

TEST_F(FileFinderTest, NamesAreReadInTheGamesCodePage)
{
    // "Café" spelled in UTF-8 on disk, "Thé" kept in the game's own bytes, "Привет" in UTF-8; the
    // game names them in 1252 and 1251, in another case.
    touch("Picture/Caf\xC3\xA9.png");
    touch("Picture/Th\xE9.png");
    touch("Picture/\xD0\x9F\xD1\x80\xD0\xB8.png");
    FileFinder finder;
    // Listed while the game's code page was not yet known: the names are read again once it is.
    EXPECT_EQ(finder.find(root(), {"Picture", "caf\xE9.png"}), std::nullopt);
    SetGameCodePage(CodePage::Windows1252);
    EXPECT_EQ(finder.find(root(), {"Picture", "caf\xE9.png"}), root() + "Picture/Caf\xC3\xA9.png");
    EXPECT_EQ(finder.find(root(), {"Picture", "TH\xE9.PNG"}), root() + "Picture/Th\xE9.png");
    SetGameCodePage(CodePage::Windows1251);
    EXPECT_EQ(finder.find(root(), {"Picture", "\xCF\xF0\xE8.PNG"}),
              root() + "Picture/\xD0\x9F\xD1\x80\xD0\xB8.png");
    SetGameCodePage(CodePage::ShiftJis);
}

TEST_F(FileFinderTest, ExactSpellingWinsOverAnotherCase)
{
    touch("a.txt");
    touch("A.txt");
    FileFinder finder;
    EXPECT_EQ(finder.find(root(), {"a.txt"}), root() + "a.txt");
    EXPECT_EQ(finder.find(root(), {"A.txt"}), root() + "A.txt");
    // Neither spelled so: the first in name order, the same on every run.
    EXPECT_EQ(finder.find(root(), {"A.TXT"}), root() + "A.txt");
}

TEST_F(FileFinderTest, KindAndPathEscapes)
{
    touch("Music/x.mid");
    FileFinder finder;
    EXPECT_EQ(finder.find(root(), {"music"}, FileFinder::Kind::File), std::nullopt);
    EXPECT_EQ(finder.find(root(), {"music"}, FileFinder::Kind::Folder), root() + "Music");
    EXPECT_EQ(finder.find(root(), {"Music", "x.mid"}, FileFinder::Kind::Folder), std::nullopt);
    // Names that would leave the folder never match: only listed entries are returned.
    EXPECT_EQ(finder.find(root(), {"Music", "..", "Music"}), std::nullopt);
    EXPECT_EQ(finder.find(root(), {"Music/x.mid"}), std::nullopt);
    EXPECT_EQ(finder.find(root(), {"Music", "x.mid", "y"}), std::nullopt);
}

TEST_F(FileFinderTest, ListsEachFolderOnceUntilForgotten)
{
    touch("Sound/a.wav");
    FileFinder finder;
    for (int i = 0; i < 5; ++i) {
        finder.find(root(), {"Sound", "a.wav"});
        finder.find(root(), {"Sound", "missing.wav"});
    }
    EXPECT_EQ(finder.listings(), 2u); // the root and Sound
    touch("Sound/b.wav");
    EXPECT_EQ(finder.find(root(), {"Sound", "b.wav"}), std::nullopt); // still the kept listing
    finder.forget(root() + "Sound");
    EXPECT_EQ(finder.find(root(), {"sound", "B.WAV"}), root() + "Sound/b.wav");
    EXPECT_EQ(finder.listings(), 3u);
}
