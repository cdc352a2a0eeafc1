// The whole setup, run as `Tunecask --no-gui` on a temporary game folder of three songs.

#include "setuptool/core/Settings.h"
#include "tests/setuptool/TestSupport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace tunecask::test {
namespace {

// The first name has its extension in capitals, so the search for songs must not depend on case.
// The number of names fixes the countdown in the expected output.
const std::vector<std::string> kSongs = {"A_song.MP3", "b_song.mp3", "c_song.mp3"};

// A newline at the end of the text adds no empty last element, but blank lines inside it are kept
// and would show up in the comparisons.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        result.push_back(line);
    }
    return result;
}

// The output without the free-space lines (their numbers change as the disk fills).
std::vector<std::string> withoutFreeSpace(const std::vector<std::string>& all, int* freeSpaceLines = nullptr)
{
    std::vector<std::string> result;
    for (const std::string& line : all) {
        if (line.find("ドライブには") != std::string::npos) {
            // The counter is optional, since several tests only want these lines gone.
            if (freeSpaceLines) {
                ++*freeSpaceLines;
            }
            // Dropped lines still have their wording checked. It must be EXPECT, because an ASSERT
            // cannot be used in a function that returns a value.
            EXPECT_NE(line.find("Ｍバイトの空き容量が有ります "), std::string::npos) << line;
        } else {
            result.push_back(line);
        }
    }
    return result;
}

// A game folder: "mp3_FILE" with three short songs, and a file beside the folder that nothing may touch.
class SetupFlow : public testing::Test {
protected:
    void SetUp() override
    {
        // The tool folder lies one level below the temporary root, which leaves room beside it for
        // things that a run must not change.
        m_tool = m_root.path() / "game";
        m_songs = m_tool / "mp3_FILE";
        fs::create_directories(m_songs);
        // Encoded once and copied, so the three songs hold the same audio and one reference decode
        // is enough for all of them.
        fs::path first = makeMp3(m_songs, kSongs[0], 22050, 1, Bitrate::CBR, 0.6);
        for (size_t i = 1; i < kSongs.size(); ++i) {
            fs::copy_file(first, m_songs / kSongs[i]);
        }
        writeFileText(m_root.path() / "outside.txt", "keep me");
    }

    // Replaces the settings of an earlier run in the same test. The ASSERT leaves only this
    // helper, so the calling test goes on after a failed write.
    void writeSettings(const TTunecaskSettings& settings)
    {
        ASSERT_TRUE(saveSettingsFile(m_tool / "Tunecask2.ini", settings));
    }

    // Runs the program to its end on the tool folder, with any extra arguments placed last.
    // Standard output is returned for comparison.
    ProgramResult run(const std::vector<std::string>& extra = {})
    {
        testsupport::ProgramRun run;
        run.program = TUNECASK_PROGRAM;
        run.args = {"--no-gui", "--folder", m_tool.string()};
        run.args.insert(run.args.end(), extra.begin(), extra.end());
        // Its messages to standard error show in the test log.
        run.errorOutput = testsupport::ErrorOutput::Inherited;
        return runProgram(run);
    }

    void expectNothingOutsideTouched() { EXPECT_EQ(readFileText(m_root.path() / "outside.txt"), "keep me"); }

    // Searches the whole temporary root, so files that land beside the tool folder are counted
    // too. An empty folder accepts any place; otherwise the file must lie directly in that folder.
    // The extension is compared with its case, and linked folders are not entered.
    size_t countFiles(const fs::path& folder, const std::string& extension)
    {
        size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(m_root.path())) {
            if (entry.path().extension() == extension && (folder.empty() || entry.path().parent_path() == folder)) {
                ++count;
            }
        }
        return count;
    }

    TempFolder m_root;
    fs::path m_tool;
    fs::path m_songs;
};

// Runs without a settings file, and the output must match line for line.
TEST_F(SetupFlow, ThreeSongsWithDefaultSettings)
{
    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 0) << result.out;
    int freeSpaceLines = 0;
    EXPECT_EQ(withoutFreeSpace(lines(result.out), &freeSpaceLines),
              (std::vector<std::string>{"後 3 曲です", "後 2 曲です", "後 1 曲です", "後 0 曲です", "終了",
                                        "音楽SetUpが完了しました。", "ではゲームをお楽しみください"}));
    EXPECT_EQ(freeSpaceLines, 1); // no settings file: checked only at the end
    // Beside the tool, decoded exactly as mpg123 decodes them; the MP3 files stay.
    std::string reference = readFileText(decodeWithMpg123(m_songs / kSongs[1], m_root.path() / "reference.wav"));
    // The whole files are compared, header included, all against the one reference because the
    // songs are copies.
    for (const char* wave : {"A_song.wav", "b_song.wav", "c_song.wav"}) {
        EXPECT_EQ(readFileText(m_tool / wave), reference) << wave;
    }
    for (const std::string& song : kSongs) {
        EXPECT_TRUE(fs::exists(m_songs / song)) << song;
    }
    // Temporary output files must be gone from every folder, not just from the tool's own.
    EXPECT_EQ(countFiles({}, ".part"), 0u);
    expectNothingOutsideTouched();
}

// Switches on the optional steps together, since they depend on each other: the rename has to come
// before the start, because play.sh does not exist until then.
TEST_F(SetupFlow, OutputFolderDeletionRenameAndGameStart)
{
    TTunecaskSettings s;
    // Makes the program print the line for 1 megabyte of required space, which is absent from the
    // run without settings.
    s.RequiredSpace = "1";
    s.WaveBesideTool = false;
    s.WaveFolder = "Music";
    s.DeleteAfter = true;
    s.StartGame = true;
    s.GameProgram = "play.sh";
    s.RestoreName = true;
    s.OriginalName = "play.sh";
    s.ChangedName = "play.sh_";
    writeSettings(s);
    // The game ships its program under another name until the setup gives it back.
    writeFileText(m_tool / "play.sh_", "#!/bin/sh\npwd > started.tmp && mv started.tmp started.txt\n");
    ::chmod((m_tool / "play.sh_").c_str(), 0755);
    fs::create_directory(m_tool / "SKIN");
    // This picture, the marker, Tunecask.exe and the settings file are expected to be deleted. The
    // SKIN folder itself and keep.dat have to survive, which shows that the clean-up picks its
    // files.
    writeFileText(m_tool / "SKIN" / "back.bmp", "BM");
    writeFileText(m_songs / "mp3_music", "marker");
    writeFileText(m_tool / "Tunecask.exe", "MZ");
    writeFileText(m_tool / "keep.dat", "game data");

    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 0) << result.out;
    int freeSpaceLines = 0;
    EXPECT_EQ(withoutFreeSpace(lines(result.out), &freeSpaceLines),
              (std::vector<std::string>{"後 3 曲です", "必要容量　約1メガ", "後 2 曲です", "後 1 曲です", "後 0 曲です",
                                        "終了", (m_tool / "play.sh_").string(), "音楽SetUpが完了しました。",
                                        "ゲームを起動します"}));
    // The space may be checked more than once when a requirement is set, so only a lower bound is
    // given.
    EXPECT_GE(freeSpaceLines, 1);

    for (const char* wave : {"A_song.wav", "b_song.wav", "c_song.wav"}) {
        EXPECT_TRUE(fs::exists(m_tool / "Music" / wave)) << wave;
        // Nothing may be left beside the MP3 files either, as the WAVE files belong in the chosen
        // folder alone.
        EXPECT_FALSE(fs::exists(m_songs / wave)) << wave;
    }
    for (const std::string& song : kSongs) {
        EXPECT_FALSE(fs::exists(m_songs / song)) << song;
    }
    EXPECT_FALSE(fs::exists(m_tool / "SKIN" / "back.bmp"));
    EXPECT_TRUE(fs::is_directory(m_tool / "SKIN"));
    EXPECT_FALSE(fs::exists(m_songs / "mp3_music"));
    EXPECT_FALSE(fs::exists(m_tool / "Tunecask.exe"));
    EXPECT_FALSE(fs::exists(m_tool / "Tunecask2.ini"));
    EXPECT_FALSE(fs::exists(m_tool / "play.sh_"));
    EXPECT_TRUE(fs::exists(m_tool / "play.sh"));
    EXPECT_EQ(readFileText(m_tool / "keep.dat"), "game data");
    expectNothingOutsideTouched();

    // The game runs on its own, in the tool folder.
    fs::path started = m_tool / "started.txt";
    // The setup does not wait for the game, so its file may appear after the run has ended. The
    // loop allows 200 * 50 ms = 10 s. The script writes a temporary file and renames it, so a file
    // that is found is also complete.
    for (int i = 0; i < 200 && !fs::exists(started); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The temporary folder may be reached through a link, so the expected path is resolved first;
    // pwd adds the newline.
    EXPECT_EQ(readFileText(started), fs::canonical(m_tool).string() + "\n");
}

// One setting that has to be refused. The function changes a fresh settings object, so a case
// states only what differs from the defaults.
struct UnsafeCase {
    const char* name;
    void (*apply)(TTunecaskSettings&);
};

// All cases share one game folder, which works because a refused run must leave it as it was. The
// names are tried as output folder, program, both rename names and skin; a backslash counts as a
// folder separator too.
TEST_F(SetupFlow, NamesReachingOutsideTheToolFolderAreRefused)
{
    const UnsafeCase cases[] = {
        {"output folder above",
         [](TTunecaskSettings& s) {
             s.WaveBesideTool = false;
             s.WaveFolder = "../escape";
         }},
        {"output folder absolute",
         [](TTunecaskSettings& s) {
             s.WaveBesideTool = false;
             s.WaveFolder = "/tmp/escape";
         }},
        {"program above",
         [](TTunecaskSettings& s) {
             s.StartGame = true;
             s.GameProgram = "../outside.txt";
         }},
        {"original name above",
         [](TTunecaskSettings& s) {
             s.RestoreName = true;
             s.OriginalName = "../outside.txt";
             s.ChangedName = "x";
         }},
        {"changed name in a folder",
         [](TTunecaskSettings& s) {
             s.RestoreName = true;
             s.OriginalName = "Game.exe";
             s.ChangedName = "sub\\Game.ex_";
         }},
        {"empty rename name",
         [](TTunecaskSettings& s) {
             s.RestoreName = true;
             s.OriginalName = "Game.exe";
         }},
        {"skin above", [](TTunecaskSettings& s) { s.Skin = "../outside.bmp"; }},
    };
    for (const UnsafeCase& c : cases) {
        TTunecaskSettings s;
        // With deletion switched on, songs that are still present show that the refusal came
        // before the clean-up.
        s.DeleteAfter = true;
        c.apply(s);
        writeSettings(s);
        ProgramResult result = run({"--yes"});
        EXPECT_EQ(result.exitCode, 1) << c.name;
        EXPECT_NE(result.out.find("設定の「"), std::string::npos) << c.name << ": " << result.out;
        // This line is printed once the first song is done, so its absence means that no song was
        // finished.
        EXPECT_EQ(result.out.find("後 2 曲です"), std::string::npos) << c.name; // nothing decoded
        EXPECT_EQ(countFiles({}, ".wav"), 0u) << c.name;
        for (const std::string& song : kSongs) {
            EXPECT_TRUE(fs::exists(m_songs / song)) << c.name;
        }
        EXPECT_TRUE(fs::exists(m_tool / "Tunecask2.ini")) << c.name;
        // From the tool folder, ../escape would end up here in the temporary root.
        EXPECT_FALSE(fs::exists(m_root.path() / "escape")) << c.name;
        expectNothingOutsideTouched();
    }
}

TEST_F(SetupFlow, LinksLeadingOutsideAreNotFollowed)
{
    // Plain names, but links to a folder outside: neither gets a WAVE file nor loses one.
    fs::create_directory(m_root.path() / "elsewhere");
    // Has the same name as a WAVE file that the setup would write, so following the link would
    // overwrite it.
    writeFileText(m_root.path() / "elsewhere" / "A_song.wav", "someone else's");
    writeFileText(m_root.path() / "elsewhere" / "photo.bmp", "BM");
    fs::create_directory_symlink(m_root.path() / "elsewhere", m_tool / "Music");
    fs::create_directory_symlink(m_root.path() / "elsewhere", m_tool / "Skin");
    TTunecaskSettings s;
    s.WaveBesideTool = false;
    s.WaveFolder = "Music";
    s.DeleteAfter = true;
    writeSettings(s);
    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.out.find("はツールのフォルダの外を指しています"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("後 2 曲です"), std::string::npos); // refused before decoding
    EXPECT_EQ(readFileText(m_root.path() / "elsewhere" / "A_song.wav"), "someone else's");
    EXPECT_TRUE(fs::exists(m_root.path() / "elsewhere" / "photo.bmp"));
    for (const std::string& song : kSongs) {
        EXPECT_TRUE(fs::exists(m_songs / song)) << song;
    }

    // Beside the tool the setup goes through, and the linked skin folder is left alone.
    s.WaveBesideTool = true;
    // The second run needs the songs that the refused first run left in place. Deletion is still
    // on, and the picture behind the link has to stay all the same.
    writeSettings(s);
    result = run();
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_TRUE(fs::exists(m_tool / "A_song.wav"));
    EXPECT_TRUE(fs::exists(m_root.path() / "elsewhere" / "photo.bmp"));
    expectNothingOutsideTouched();
}

// The songs are decoded before the rename is tried, and moving comes after it. A failed rename
// therefore leaves the WAVE files beside the MP3 files and none in the tool folder.
TEST_F(SetupFlow, RenameThatCannotBeDoneStopsBeforeMoving)
{
    // Each pair is the original name followed by the changed name that the file has on disk. In
    // the second pair the source exists, but the target is already taken.
    const std::pair<const char*, const char*> cases[] = {
        {"Game.exe", "absent.ex_"}, // nothing to rename
        {"keep.dat", "Game.ex_"},   // would replace a file of the game
    };
    for (const auto& [original, changed] : cases) {
        // Both files are written anew for each pair, so the second round does not depend on what
        // the first one did.
        writeFileText(m_tool / "keep.dat", "game data");
        writeFileText(m_tool / "Game.ex_", "MZ");
        TTunecaskSettings s;
        s.RestoreName = true;
        s.OriginalName = original;
        s.ChangedName = changed;
        writeSettings(s);
        ProgramResult result = run();
        EXPECT_EQ(result.exitCode, 1) << changed;
        std::vector<std::string> out = withoutFreeSpace(lines(result.out));
        // The lines below index from the end, which needs at least two elements.
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out[out.size() - 2], "実行ファイルをリネームする時点でエラーが発動しました");
        EXPECT_EQ(out.back(), "ゲーム制作者に問い合わせてください。");
        EXPECT_EQ(readFileText(m_tool / "keep.dat"), "game data");
        EXPECT_TRUE(fs::exists(m_tool / "Game.ex_"));
        EXPECT_EQ(countFiles(m_tool, ".wav"), 0u); // not moved
        // Takes away the WAVE files of this round, so the next one starts with only the songs.
        fs::remove(m_songs / "A_song.wav");
        fs::remove(m_songs / "b_song.wav");
        fs::remove(m_songs / "c_song.wav");
    }
}

// The start is the last step, so its failure gives exit code 1 although all three WAVE files are
// already in place.
TEST_F(SetupFlow, GameThatCannotBeStarted)
{
    TTunecaskSettings s;
    s.StartGame = true;
    s.GameProgram = "missing.sh";
    writeSettings(s);
    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 1);
    std::vector<std::string> out = withoutFreeSpace(lines(result.out));
    ASSERT_GE(out.size(), 3u);
    EXPECT_EQ(out[out.size() - 3], "音楽SetUpが完了しました。");
    EXPECT_EQ(out[out.size() - 2], "ゲームを起動します");
    EXPECT_EQ(out.back(), "エラー発生。ゲーム制作者に音楽セットアップ終了後にゲーム自動起動できないと報告しましょう");
    EXPECT_EQ(countFiles(m_tool, ".wav"), 3u);
}

TEST_F(SetupFlow, NotEnoughFreeSpace)
{
    TTunecaskSettings s;
    // Megabytes, far beyond any real disk and also beyond 32 bits. The program repeats the number
    // in full, while the 60 in the message after it does not follow the setting.
    s.RequiredSpace = "999999999999";
    writeSettings(s);
    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(withoutFreeSpace(lines(result.out)),
              (std::vector<std::string>{"後 3 曲です", "必要容量　約999999999999メガ",
                                        "空き容量が足りません。最低６０メガの空き容量が必要です",
                                        "ＨＤの不必要なファイルを解除して、実行し直してください"}));
    // The check comes before the first song, so not even one file is written.
    EXPECT_EQ(countFiles({}, ".wav"), 0u);
}

TEST_F(SetupFlow, SongThatCannotBeDecodedStopsTheSetup)
{
    // Spoils the second song only, so the setup fails midway, after the first song has been worked
    // on.
    writeFileText(m_songs / "b_song.mp3", std::string(3000, 'x'));
    TTunecaskSettings s;
    s.DeleteAfter = true;
    writeSettings(s);
    ProgramResult result = run();
    EXPECT_EQ(result.exitCode, 1);
    std::vector<std::string> out = withoutFreeSpace(lines(result.out));
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[out.size() - 2], "unknown MPEG Audio format.");
    EXPECT_EQ(out.back(), "エラーが出たため、強制終了いたします");
    // Deletion is switched on but must not be reached: even the song that was decoded without
    // trouble stays.
    for (const std::string& song : kSongs) {
        EXPECT_TRUE(fs::exists(m_songs / song)) << song;
    }
    EXPECT_EQ(countFiles({}, ".part"), 0u);
}

// Uses a plain temporary folder, since the fixture would create the music folder. The suite has
// its own name because GoogleTest does not allow TEST and TEST_F under the same one.
TEST(SetupFlowWithoutSongs, MissingMusicFolder)
{
    TempFolder tool;
    ProgramResult result = runProgram({TUNECASK_PROGRAM, "--no-gui", "--folder", tool.path().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(lines(result.out),
              (std::vector<std::string>{"mp3_fileフォルダが見つかりません", "後 0 曲です", "曲が有りません"}));
}

} // namespace
} // namespace tunecask::test
