// norvale-kit resave and dump on a database written by the catalog's own writer.
#include "runtime/database/LD_DataBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/database/KitRun.h"

namespace {

// Each test starts with its own in.ldb, built in memory by SetUp, and puts further files in the
// same folder, which TearDown removes even after a failed assertion.
class KitResave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test: ctest may run the tests of this fixture side by side.
        m_folder = std::filesystem::path(NORVALE_BINARY_DIR) /
                   (std::string("kit-resave-test-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
        TLcfDataBase db;
        // Names are stored as bytes of the game's code page, here Shift-JIS, while the dump is
        // expected to give UTF-8.
        db.Player.Item(1).Name = "\x83\x41\x83\x8B"; // "アル"
        db.Player.Item(2).InitialLevel = 4;
        db.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
        // The quotes are there to make the dump escape them in its JSON.
        db.CommonEvent.Item(1).Script.EditLine(0).Text = "\"quoted\"";
        db.System.SaveCount = 3;
        db.SaveToFile(path("in.ldb"));
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string path(const char* name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
};

} // namespace

TEST_F(KitResave, GivesBackTheSameBytes)
{
    // An assertion, not an expectation, since without a successful run there is no output worth
    // comparing.
    ASSERT_EQ(RunKit("resave '" + path("in.ldb") + "' '" + path("out.ldb") + "'"), 0);
    EXPECT_EQ(ReadFileText(path("out.ldb")), ReadFileText(path("in.ldb")));
}

TEST_F(KitResave, DumpShowsNamesNumbersAndConvertedText)
{
    ASSERT_EQ(RunKit("dump '" + path("in.ldb") + "'", path("dump.json")), 0);
    const std::string json = ReadFileText(path("dump.json"));
    // The searches match exact text, including the space after the colon, so a change in the JSON
    // layout breaks them.
    EXPECT_NE(json.find("\"magic\": \"LcfDataBase\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"アル\""), std::string::npos);
    EXPECT_NE(json.find("\"number\": 2"), std::string::npos);
    EXPECT_NE(json.find("\"initialLevel\": 4"), std::string::npos);
    EXPECT_NE(json.find("\"saveCount\": 3"), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"\\\"quoted\\\"\""), std::string::npos);
}

TEST_F(KitResave, DumpReadsTextInTheGamesCodePage)
{
    // Guessed from the database itself, as the runtime would: "René" of a 1252 game.
    TLcfDataBase db;
    // At this point the folder has no NORVALE_RT.ini, so no setting can decide the code page.
    db.Player.Item(1).Name = "Ren\xE9";
    db.SaveToFile(path("western.ldb"));
    ASSERT_EQ(RunKit("dump '" + path("western.ldb") + "'", path("western.json")), 0);
    EXPECT_NE(ReadFileText(path("western.json")).find("\"name\": \"René\""), std::string::npos);
    // Chosen by the game's setting: "Иван" of a 1251 game.
    db.Player.Item(1).Name = "\xC8\xE2\xE0\xED";
    db.SaveToFile(path("cyrillic.ldb"));
    // The temporary stream closes at the end of the statement, so the setting is on disk before
    // the kit starts.
    std::ofstream(path("NORVALE_RT.ini")) << "[Norvale]\nEncoding=1251\n";
    ASSERT_EQ(RunKit("dump '" + path("cyrillic.ldb") + "'", path("cyrillic.json")), 0);
    EXPECT_NE(ReadFileText(path("cyrillic.json")).find("\"name\": \"Иван\""), std::string::npos);
}

TEST_F(KitResave, UnknownAndBrokenFilesFail)
{
    // The first byte equals the length of "Hello", so this can be read as a length-prefixed text,
    // but not as the magic "LcfDataBase".
    std::ofstream(path("junk.bin")) << "\x05Hello";
    EXPECT_NE(RunKit("dump '" + path("junk.bin") + "'"), 0);
    std::string broken = ReadFileText(path("in.ldb"));
    // Cuts the end off a valid database, so the header is intact and the failure has to come from
    // reading the contents.
    broken.resize(broken.size() - 3);
    // Binary mode keeps the bytes from being changed by newline translation on Windows.
    std::ofstream(path("broken.ldb"), std::ios::binary) << broken;
    EXPECT_NE(RunKit("resave '" + path("broken.ldb") + "' '" + path("out.ldb") + "'"), 0);
    EXPECT_NE(RunKit("dump '" + path("missing.ldb") + "'"), 0);
}
