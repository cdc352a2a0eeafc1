// NORVALE_RT as a whole: start-up checks, the headless harness and bad command lines.
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using testsupport::programLines;
using testsupport::ProgramResult;
using testsupport::ProgramRun;
using testsupport::readFileText;

namespace {

// A copy of the test game, a settings folder and a home of the test's own.
class RuntimeTest : public ::testing::Test {
protected:
    // Each test works on a copy, so it may rename, overwrite or delete game files. The config
    // folder is left out on purpose: a test that needs settings calls writeSettings(), and the
    // others start without a settings file.
    void SetUp() override
    {
        fs::create_directories(m_root / "home");
        fs::copy(NORVALE_TESTGAME_DIR, game(), fs::copy_options::recursive);
    }

    fs::path game() const { return m_root / "game"; }
    // Has to stay below the XDG_CONFIG_HOME that run() hands to the program, or the test and the
    // program would mean different files.
    fs::path settings() const { return m_root / "config" / "KESTRAL" / "NORVALE2000.ini"; }
    // A stream creates no folders, so the parent comes first. The temporary stream closes at the
    // end of its statement, which puts the text on disk before a program is started.
    void writeSettings(const std::string& text)
    {
        fs::create_directories(settings().parent_path());
        std::ofstream(settings(), std::ios::binary) << text;
    }
    // Replaces the whole file, so a key of the copied game that is not in the text is gone.
    void writeIni(const std::string& text) { std::ofstream(game() / "NORVALE_RT.ini", std::ios::binary) << text; }

    // The program can be swapped for a copy in another folder, for tests where its own location
    // matters.
    ProgramResult run(std::vector<std::string> args, const std::string& program = NORVALE_RT_PATH)
    {
        ProgramRun r;
        r.program = program;
        r.args = std::move(args);
        r.env = {{"XDG_CONFIG_HOME", (m_root / "config").string()},
                 {"HOME", (m_root / "home").string()},
                 {"LD_LIBRARY_PATH", ""},
                 {"DISPLAY", ""},
                 {"TONVEX_OUTPUT", "null"}};
        return testsupport::runProgram(r);
    }
    // The extra words go behind the fixed options, so plain words such as BattleTest keep their
    // order among themselves.
    ProgramResult runHeadless(std::vector<std::string> extra)
    {
        std::vector<std::string> args = {"--headless", "--game", game().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    // Declared before m_root, which is initialised from it; members are built in the order of
    // their declaration.
    testsupport::TempFolder m_folder{"e2e"};
    fs::path m_root = m_folder.path();
};

} // namespace

TEST_F(RuntimeTest, FullPackageGameRunsItsFramesAndEndsCleanly)
{
    ProgramResult r = runHeadless({"--frames", "120"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(programLines(r.err), "");
    // The settings file is created empty when missing.
    EXPECT_TRUE(fs::exists(settings()));
    EXPECT_EQ(fs::file_size(settings()), 0u);
}

TEST_F(RuntimeTest, AHeadlessRunStartsNoVideoSystem)
{
    // A video driver that does not exist would stop any run that opened a window, even SDL's
    // dummy one; a headless run shows nothing, so it never asks. Its screenshots read the board.
    fs::path shot = m_root / "shot.png";
    // Built by hand because run() has no way to add SDL_VIDEODRIVER to the environment.
    ProgramRun r;
    r.program = NORVALE_RT_PATH;
    r.args = {"--headless", "--game", game().string(), "--frames", "30", "--screenshot", "30:" + shot.string()};
    r.env = {{"XDG_CONFIG_HOME", (m_root / "config").string()},
             {"HOME", (m_root / "home").string()},
             {"LD_LIBRARY_PATH", ""},
             {"SDL_VIDEODRIVER", "no-such-driver"},
             {"TONVEX_OUTPUT", "null"}};
    ProgramResult result = testsupport::runProgram(r);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(programLines(result.err), "");
    // The eight bytes that open every PNG file, enough to tell a picture from an empty or broken
    // file.
    EXPECT_EQ(readFileText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

TEST_F(RuntimeTest, WithoutTheFlagAndWithoutAPackagePathItStops)
{
    // The new text has no FullPackageFlag, and no settings file exists yet, so neither way to
    // start is open.
    writeIni("[NORVALE_RT]\r\nGameTitle=x\r\n");
    ProgramResult r = runHeadless({"--frames", "120"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(programLines(r.err), "NORVALEザルバ2000のランタイムパッケージがセットアップされていません。\n");

    // A package path in the settings file lets it start.
    fs::create_directories(m_root / "package");
    writeSettings("[NORVALE2000]\r\nRuntimePackagePath=" + (m_root / "package").string() + "\r\n");
    r = runHeadless({"--frames", "10"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RuntimeTest, TheAudioLibraryIsLookedForBesideTheProgramThenInThePackage)
{
    // A copy of the program in a folder without the library.
    fs::create_directories(m_root / "alone");
    fs::path copy = m_root / "alone" / "NORVALE_RT";
    fs::copy_file(NORVALE_RT_PATH, copy);
    // There are no settings at this point, so the search has no package folder to fall back on.
    ProgramResult r = run({"--headless", "--frames", "5", "--game", game().string()}, copy.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(programLines(r.err), "Tonvex.dll が見つかりません。\n");

    // The package path now names the folder of the program that was copied, where the library
    // lies. The same copy starts, so the library was found through the settings.
    writeSettings("[NORVALE2000]\r\nRuntimePackagePath=" + fs::path(NORVALE_RT_PATH).parent_path().string() + "\r\n");
    r = run({"--headless", "--frames", "5", "--game", game().string()}, copy.string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RuntimeTest, GameFilesMatchRegardlessOfCase)
{
    fs::rename(game() / "NORVALE_RT.ini", game() / "norvale_rt.INI");
    fs::rename(game() / "NORVALE_RT.ldb", game() / "Norvale_Rt.LDB");
    fs::rename(game() / "NORVALE_RT.lmt", game() / "norvale_rt.lmt");
    // Section and key are in lower case too. With no settings file the game starts only if this
    // flag is read, so exit code 0 covers the names inside the file as well as the file names.
    std::ofstream(game() / "norvale_rt.INI", std::ios::binary) << "[norvale_rt]\r\nfullpackageflag=1\r\n";
    ProgramResult r = runHeadless({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RuntimeTest, AMissingOrBrokenDatabaseEndsWithItsError)
{
    fs::remove(game() / "NORVALE_RT.ldb");
    ProgramResult r = runHeadless({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(programLines(r.err), "ファイル " + (game() / "NORVALE_RT.ldb").string() + " は開けません\n");

    // The file can be opened now, so this failure comes from its content. The wording is left
    // open; only some message is required.
    std::ofstream(game() / "NORVALE_RT.ldb", std::ios::binary) << "LcfDataBase\x0b\xff\xff\xff";
    r = runHeadless({"--frames", "30"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(programLines(r.err), "");
}

TEST_F(RuntimeTest, ScreenshotsAndTheAudioLog)
{
    fs::path shot = m_root / "shot.png", log = m_root / "audio.log";
    ProgramResult r =
        runHeadless({"--frames", "40", "--screenshot", "30:" + shot.string(), "--audio-log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string png = readFileText(shot);
    // The header bytes read below end at offset 25, so a shorter file must stop the test here.
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Offsets 16 to 25 of a PNG hold width, height, bit depth and colour type: 0x0140 is 320, 0xF0
    // is 240, then 8 bits a channel and type 2, plain RGB. The length 10 is given because the
    // literal contains zero bytes, which would otherwise end it at once.
    EXPECT_EQ(png.substr(16, 10), std::string("\0\0\x01\x40\0\0\0\xF0\x08\x02", 10));
    // The whole log is compared, so an added, missing or reordered call fails, the second release
    // at the end included.
    EXPECT_EQ(readFileText(log), "TonvexCreate\nTonvexInitMidi\nTonvexInitWave\nTonvexStopMusic\nTonvexStopSound\n"
                                 "TonvexRelease\nTonvexRelease\n");
}

TEST_F(RuntimeTest, F12InTheInputScriptResetsTheGame)
{
    fs::path script = m_root / "keys.txt", log = m_root / "audio.log";
    // The first F12 is held for a frame, the second goes down and up within frame 50; both have to
    // count.
    std::ofstream(script) << "# back to the title twice\n25 +F12\n26 -F12\n50 +F12\n50 -F12\n";
    ProgramResult r = runHeadless({"--frames", "80", "--input", script.string(), "--audio-log", log.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string text = readFileText(log);
    size_t resets = 0;
    for (size_t at = text.find("TonvexStopMusic"); at != std::string::npos; at = text.find("TonvexStopMusic", at + 1)) {
        ++resets;
    }
    // A run without F12 logs one TonvexStopMusic, as the audio log test shows; the two resets add
    // one each, 1 + 2 = 3.
    EXPECT_EQ(resets, 3u);
}

TEST_F(RuntimeTest, ARecordingHoldsTheKeysOfItsFrames)
{
    // The keys a run was given come back as a script that replays them on the same frames;
    // repeats of a held key are not written twice.
    fs::path script = m_root / "keys.txt", recording = m_root / "keys.rec";
    // Down is still held from frame 3 when frame 9 presses it again, so five lines go in and four
    // come back.
    std::ofstream(script) << "3 +Down\n3 +Z\n5 -Z\n9 +Down\n12 -Down\n";
    ProgramResult r = runHeadless(
        {"--frames", "20", "--input", script.string(), "--record-input", recording.string(), "--report-frames"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "NORVALE_RT: 20 frames\n");
    std::string text = readFileText(recording);
    ASSERT_EQ(text.substr(0, 1), "#");
    // The first line is a comment, checked above only by its #, so the comparison starts after the
    // first line break.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "3 +Down\n3 +Z\n5 -Z\n12 -Down\n");
}

TEST_F(RuntimeTest, ARecordingThatCannotBeWrittenStopsAtOnce)
{
    // The folder "none" is never created, so the file can't be opened for writing. Exit code 2 is
    // also what a bad command line gives.
    ProgramResult r = runHeadless({"--frames", "5", "--record-input", (m_root / "none" / "keys.rec").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(programLines(r.err).find("cannot write the input script"), std::string::npos) << r.err;
}

TEST_F(RuntimeTest, AScriptPressesAVirtualGamepad)
{
    // The pad goes through SDL's game controller mapping inside the program, without any window.
    fs::path script = m_root / "pad.txt";
    // Each button is released before frame 20, so none is down when the run ends.
    std::ofstream(script) << "5 +PadDown\n8 -PadDown\n10 +PadA\n12 -PadA\n14 +PadStart\n15 -PadStart\n";
    ProgramResult r = runHeadless({"--frames", "20", "--input", script.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(programLines(r.err), "");
}

TEST_F(RuntimeTest, PrintScreenSavesIntoThePicturesFolder)
{
    fs::path script = m_root / "keys.txt", pictures = m_root / "home" / "Pictures";
    // Two presses two frames apart, the second released within its own frame. Two files are
    // expected, so the later picture must not overwrite the earlier one.
    std::ofstream(script) << "10 +PrintScreen\n11 -PrintScreen\n12 +PrintScreen\n12 -PrintScreen\n";
    ProgramResult r = runHeadless({"--frames", "20", "--input", script.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<fs::path> shots;
    // SetUp makes only the home folder, so the program has to create Pictures itself; if it
    // didn't, the iterator would throw and fail the test.
    for (const auto& entry : fs::directory_iterator(pictures)) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 2u);
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.filename().string().rfind("game 20", 0), 0u) << shot;
        EXPECT_EQ(readFileText(shot).substr(0, 8), "\x89PNG\r\n\x1a\n");
        // The path of each saved picture is also told on standard output.
        EXPECT_NE(r.out.find(shot.string()), std::string::npos) << r.out;
    }
}

TEST_F(RuntimeTest, WithoutAGameItSaysHowToPointAtOne)
{
    // A copy of the program in a folder of its own, no --game, started where no game is (the
    // test's own folder): nothing to play there.
    fs::create_directories(m_root / "alone" / "bin");
    fs::path copy = m_root / "alone" / "bin" / "NORVALE_RT";
    fs::copy_file(NORVALE_RT_PATH, copy);
    ProgramRun r;
    r.program = copy.string();
    r.args = {"--headless"};
    r.env = {{"HOME", (m_root / "home").string()}, {"XDG_CONFIG_HOME", (m_root / "config").string()}};
    ProgramResult result = testsupport::runProgram(r);
    EXPECT_EQ(result.exitCode, 1);
    // The child inherits the test's working folder, so the message names that one and not the
    // folder of the copy.
    std::string folder = fs::current_path().string() + "/";
    // The message box's lines stand on one line of standard error.
    EXPECT_EQ(programLines(result.err), "No game found in " + folder +
                                            ". Start NORVALE_RT in a game folder (one that holds NORVALE_RT.ldb) or "
                                            "point it at one:     NORVALE_RT --game /path/to/game\n");
}

TEST_F(RuntimeTest, BattleTestNeedsANumericTroop)
{
    // The troop is the fourth word, after BattleTest, the title word and the window word. Here it
    // is "abc", in the next run it is missing, and in the last it is 3, which starts. The options
    // stand before the words in this run and after them in the others, and both orders are
    // understood.
    ProgramResult r = runHeadless({"--frames", "30", "BattleTest", "", "Window", "abc"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(programLines(r.err), "無効な敵グループが指定されました。\n");
    r = runHeadless({"BattleTest", "", "Window", "--frames", "30"});
    EXPECT_EQ(r.exitCode, 1);
    r = runHeadless({"BattleTest", "HideTitle", "Window", "3", "--frames", "30"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST_F(RuntimeTest, BadCommandLinesStopBeforeAnythingStarts)
{
    fs::path bad = m_root / "bad.txt";
    std::ofstream(bad) << "10 +Z\n11 Z\n";
    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--bogus"}, "NORVALE_RT: unknown option --bogus (see --help)\n"},
        {{"--frames", "x"}, "NORVALE_RT: --frames needs a whole number of frames above 0, not \"x\"\n"},
        {{"--screenshot", "12"}, "NORVALE_RT: --screenshot needs FRAME:PATH with a frame above 0, not \"12\"\n"},
        {{"--input", bad.string()}, "NORVALE_RT: input script line 2: expected +KEY or -KEY after the frame\n"},
        {{"--input", (m_root / "missing.txt").string()},
         "NORVALE_RT: cannot read the input script " + (m_root / "missing.txt").string() + "\n"},
        {{"--game", (m_root / "nowhere").string()},
         "NORVALE_RT: the game folder " + (m_root / "nowhere").string() + " does not exist\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The other cases get a valid game folder, so that the option under test is the only
        // reason to stop.
        if (c.args[0] != "--game") {
            args.push_back("--game");
            args.push_back(game().string());
        }
        ProgramResult r = run(args);
        // Code 2 marks a command line that was refused; a game that fails to start gives 1.
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_EQ(programLines(r.err), c.line);
        // A run that gets going creates this file, so its absence shows how early the stop came.
        // The cases share one folder, so a file left by one would fail the later ones too.
        EXPECT_FALSE(fs::exists(settings())) << c.args[0]; // nothing started half-way
    }
}

TEST_F(RuntimeTest, HelpAndVersion)
{
    // Called through run() with neither --headless nor --game: both options answer without a game.
    ProgramResult r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--game", "--headless", "--frames", "--input", "--screenshot", "--audio-log"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
    r = run({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    // Only the start of the line is fixed, so a new version number needs no change here.
    EXPECT_EQ(r.out.rfind("NORVALE_RT", 0), 0u);
}
