/*
 * Pins down how program arguments and input scripts are turned into settings and key events, and
 * which message each malformed one gives. Both parsers return a result with an error text, empty
 * on success, and the tests check it before they look at the parsed values. The last test covers
 * the choice of game folder, which needs real folders and the shared FileFinder listings.
 */
#include "runtime/app/CommandLine.h"

#include "runtime/platform/FileFinder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(CommandLine, OptionsAndWordsMix)
{
    // Options may stand between the words and take their value either as the next argument or
    // after "=". A screenshot value splits at its first colon only, so "20:b:c.png" is frame 20
    // and path "b:c.png".
    CommandLineResult r = ParseCommandLine({"TestPlay", "--headless", "HideTitle", "--frames", "120", "Window",
                                            "--game=/g", "--screenshot", "10:/tmp/a.png", "--screenshot=20:b:c.png",
                                            "--input", "keys.txt", "--audio-log", "audio.log", "7"});
    ASSERT_EQ(r.error, "");
    const CommandLine& cl = r.commandLine;
    // Words keep their relative order once options and their values are taken out. This matters
    // because ReadStartupWords goes by position.
    EXPECT_EQ(cl.words, (std::vector<std::string>{"TestPlay", "HideTitle", "Window", "7"}));
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.game, "/g");
    EXPECT_EQ(cl.screenshots, (std::vector<ScreenshotRequest>{{10, "/tmp/a.png"}, {20, "b:c.png"}}));
    EXPECT_EQ(cl.inputFile, "keys.txt");
    EXPECT_EQ(cl.audioLog, "audio.log");
    EXPECT_FALSE(cl.help);
    EXPECT_FALSE(cl.seed);
    EXPECT_FALSE(cl.reportFrames);
    CommandLineResult more =
        ParseCommandLine({"--seed", "4294967295", "--record-input=keys.rec", "--report-frames"});
    ASSERT_EQ(more.error, "");
    // 4294967295 is 2^32 - 1, the largest seed; the next test has one more refused.
    EXPECT_EQ(more.commandLine.seed, 4294967295u);
    EXPECT_EQ(more.commandLine.recordInput, "keys.rec");
    EXPECT_TRUE(more.commandLine.reportFrames);
    EXPECT_TRUE(ParseCommandLine({"--help"}).commandLine.help);
    EXPECT_TRUE(ParseCommandLine({"--version"}).commandLine.version);
    EXPECT_TRUE(ParseCommandLine({}).commandLine.words.empty());
}

TEST(CommandLine, BadOptionsGiveOneLine)
{
    // Each entry needs at least one argument, since args[0] labels a failure. "99999999999"
    // doesn't fit 32 bits and must be refused, not wrapped. A bare --scale reports its allowed
    // values with an empty value, while a bare --frames gives the general "needs a value" message.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of frames above 0, not \"0\""},
        {{"--frames", "12x"}, "--frames needs a whole number of frames above 0, not \"12x\""},
        {{"--frames", "-3"}, "--frames needs a whole number of frames above 0, not \"-3\""},
        {{"--frames", "99999999999"}, "--frames needs a whole number of frames above 0, not \"99999999999\""},
        {{"--screenshot", "5"}, "--screenshot needs FRAME:PATH with a frame above 0, not \"5\""},
        {{"--screenshot", "5:"}, "--screenshot needs FRAME:PATH with a frame above 0, not \"5:\""},
        {{"--screenshot", "x:a.png"}, "--screenshot needs FRAME:PATH with a frame above 0, not \"x:a.png\""},
        {{"--screenshot", "0:a.png"}, "--screenshot needs FRAME:PATH with a frame above 0, not \"0:a.png\""},
        {{"--game="}, "option --game needs a value"},
        {{"--headless=1"}, "option --headless takes no value"},
        {{"--scale", "5"}, "--scale needs 1, 2, 3 or 4, not \"5\""},
        {{"--scale"}, "--scale needs 1, 2, 3 or 4, not \"\""},
        {{"--fit=wide"}, "--fit needs aspect or integer, not \"wide\""},
        {{"--filter", "linear"}, "--filter needs nearest or sharp, not \"linear\""},
        {{"--window=1"}, "option --window takes no value"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "7x"}, "--seed needs a whole number from 0 to 4294967295, not \"7x\""},
        {{"--record-input"}, "option --record-input needs a value"},
        {{"--report-frames=1"}, "option --report-frames takes no value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
    }
}

TEST(CommandLine, DisplayChoices)
{
    CommandLine cl = ParseCommandLine({"--scale", "3", "--window", "--fit=integer", "--filter", "sharp"}).commandLine;
    EXPECT_EQ(cl.scale, 3);
    EXPECT_EQ(cl.mode, ScreenMode::Window);
    EXPECT_EQ(cl.fit, PictureFit::Integer);
    EXPECT_EQ(cl.filter, ScaleFilter::SharpBilinear);
    // "3" and "sharp" were taken as option values, so neither is left over as a startup word.
    EXPECT_TRUE(cl.words.empty());
    // The last of --window and --fullscreen counts.
    EXPECT_EQ(ParseCommandLine({"--window", "--fullscreen"}).commandLine.mode, ScreenMode::FullScreen);
    // Without either option the mode stays unset, which a caller can tell apart from an explicit
    // choice.
    EXPECT_FALSE(ParseCommandLine({}).commandLine.mode);
}

TEST(InputScript, ChangesInFrameOrder)
{
    // The line for frame 30 stands before those for 12, so the events have to be sorted by frame.
    // The two at frame 12 must keep their written order, or the release would come before the
    // press. Comments, blank lines, CR endings, tabs and lower-case key letters are all accepted.
    InputScriptResult r = ParseInputScript("# walk down, then decide\n"
                                           "10 +Down\r\n"
                                           "  \n"
                                           "30 -Down\n"
                                           "12 +z\n"
                                           "12 -Z\n"
                                           "40\t+F12\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.events, (std::vector<InputEvent>{
                            {10, 40, true}, {12, 'Z', true}, {12, 'Z', false}, {30, 40, false}, {40, 123, true}}));

    // Buttons of the virtual gamepad.
    r = ParseInputScript("3 +PadA\n4 -padstart\n");
    ASSERT_EQ(r.error, "");
    // A gamepad event has key code 0 and names its button in the fourth field; "padstart" shows
    // that case doesn't matter there either.
    EXPECT_EQ(r.events, (std::vector<InputEvent>{{3, 0, true, PadButton::A}, {4, 0, false, PadButton::Start}}));
}

TEST(InputScript, MalformedLinesNameTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"10 Down", "input script line 1: expected +KEY or -KEY after the frame"},
        {"\n10", "input script line 2: expected \"FRAME +KEY\" or \"FRAME -KEY\""},
        {"x +Z", "input script line 1: the frame must be a whole number above 0"},
        {"0 +Z", "input script line 1: the frame must be a whole number above 0"},
        {"5 +Nothing", "input script line 1: unknown key \"Nothing\""},
        {"5 +", "input script line 1: expected +KEY or -KEY after the frame"},
    };
    for (const Case& c : cases) {
        InputScriptResult r = ParseInputScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // A failed parse returns no events, so half a script can't be replayed by mistake.
        EXPECT_TRUE(r.events.empty());
    }
}

TEST(CommandLine, GameFolderChoice)
{
    namespace fs = std::filesystem;
    testsupport::TempFolder folder{"norvale-choose"};
    const fs::path dir = folder.path();
    fs::create_directories(dir / "with");
    fs::create_directories(dir / "without");
    // This database file is what makes "with" count as a game folder; the folder "without" stays
    // empty.
    std::ofstream(dir / "with" / "norvale_rt.LDB") << "x";
    FileFinder::Shared().clear();
    std::string with = (dir / "with").string() + "/", without = (dir / "without").string() + "/";
    // An explicit folder wins over one that holds a game and is returned as given, with no slash
    // added.
    EXPECT_EQ(ChooseGameFolder(std::string("/opt/game"), with, "/cwd/"), "/opt/game");
    EXPECT_EQ(ChooseGameFolder(std::nullopt, with, "/cwd/"), with);
    // With no explicit folder and no game in the second argument, the third is taken as it is.
    EXPECT_EQ(ChooseGameFolder(std::nullopt, without, "/cwd/"), "/cwd/");
    // The temporary folders are about to go, so their listings are dropped before later tests use
    // the shared finder.
    FileFinder::Shared().clear();
}
