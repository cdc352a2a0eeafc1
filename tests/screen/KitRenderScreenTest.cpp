// norvale-kit render-screen run as a program on the demo game the build writes.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/app/Screenshot.h"
#include "runtime/velin/VelinBoard.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Runs the built norvale-kit as a separate process and judges it by its exit code, its error text
// and the PNG it writes. Each render stores its script in the test's own temporary folder and
// passes its path along with the frame to picture. A test body does not run when SetUp finds the
// program or the demo missing.
class KitRenderScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(kit()) || !std::filesystem::exists(demo() / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "norvale-kit or the demo is not built";
        }
    }

    static std::filesystem::path kit() { return std::filesystem::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit"; }
    static std::filesystem::path demo() { return std::filesystem::path(NORVALE_BINARY_DIR) / "demo"; }

    // Runs render-screen on the demo's cave with a script; the exit code.
    testsupport::ProgramResult render(const std::string& script, const std::string& out, int frames)
    {
        // Each call overwrites the same file, which works because runProgram hands back an exit
        // code: the earlier program has ended.
        const std::string scriptPath = folder.file("script.txt");
        testsupport::writeFileText(scriptPath, script);
        // The kit reads the runtime package setting from the user's settings file: the test's own.
        return testsupport::runProgram({kit().string(), "render-screen", demo().string(), "3", out, "--frame",
                                        std::to_string(frames), "--script", scriptPath},
                                       {{"XDG_CONFIG_HOME", folder.path().string()}});
    }

    testsupport::TempFolder folder{"norvale-screen-kit"};
};

} // namespace

TEST_F(KitRenderScreen, ATintToBlackOverTenFramesLeavesABlackPicture)
{
    const std::string out = folder.file("black.png");
    // The tint starts at frame 0 and takes 10 frames, so frame 10 shows it complete. The # line
    // must be accepted as a remark.
    ASSERT_EQ(render("# dusk falls\n0 tint 0 0 0 100 10\n", out, 10).exitCode, 0);
    TVelinBoard black;
    black.SetSize(320, 240);
    const std::string expected = folder.file("expected.png");
    // The files are compared byte by byte, so size and PNG encoding must match the kit's output as
    // well as the pixels.
    WriteBoardPng(black, expected);
    EXPECT_EQ(testsupport::readFileBytes(out), testsupport::readFileBytes(expected));

    // Half way the picture is not black yet.
    const std::string half = folder.file("half.png");
    ASSERT_EQ(render("0 tint 0 0 0 100 10\n", half, 5).exitCode, 0);
    EXPECT_NE(testsupport::readFileBytes(half), testsupport::readFileBytes(expected));
}

TEST_F(KitRenderScreen, PicturesAndWeatherChangeThePictureAndABadLineFails)
{
    const std::string plain = folder.file("plain.png");
    // An empty script is valid and gives the map alone, as the base for comparison.
    ASSERT_EQ(render("", plain, 0).exitCode, 0);
    const std::string busy = folder.file("busy.png");
    ASSERT_EQ(render("0 weather 2 2\n0 show 1 Sun 160 120 100 0 1 100 100 100 100 0 0\n", busy, 20).exitCode, 0);
    EXPECT_NE(testsupport::readFileBytes(plain), testsupport::readFileBytes(busy));

    // An unknown command ends the run with exit code 1, and the error counts script lines from 1.
    const testsupport::ProgramResult bad = render("0 dance 1 2\n", folder.file("bad.png"), 0);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
}
