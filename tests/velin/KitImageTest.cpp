// norvale-kit image, run as the program it is (skipped when the kit was not built).
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

using namespace velintest;

namespace {

const std::string kKit = std::string(NORVALE_BINARY_DIR) + "/bin/norvale-kit";

// Runs the command and returns its exit code; standard error goes to errPath.
int run(const std::string& arguments, const std::string& errPath)
{
    const int status = std::system((kKit + " " + arguments + " 2>'" + errPath + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(VelinKitImage, ConvertsAnyFormatToPngAndReportsFailures)
{
    if (!std::filesystem::exists(kKit)) {
        GTEST_SKIP() << "norvale-kit is not built";
    }
    const TVelinBitmap image = indexedBitmap(3, 2, {1, 2, 3, 4, 5, 6});
    const std::string in = writeFile("kit_in.xyz", TVelinXyz::SaveToBytes(image));
    const std::string out = (tempDir() / "kit_out.png").string();
    const std::string err = (tempDir() / "kit_err.txt").string();
    ASSERT_EQ(run("image '" + in + "' '" + out + "'", err), 0);
    const Bytes png = readFile(out);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    TVelinBitmap back;
    LoadImageFile(back, out);
    ASSERT_EQ(back.Width(), 3);
    EXPECT_EQ(back.ScanLine(1)[2], 6);
    EXPECT_EQ(back.Palette, image.Palette);

    const std::string bad = writeFile("kit_bad.png", {0x89, 'P', 'N', 'G', 0, 0, 0, 0});
    EXPECT_EQ(run("image '" + bad + "' '" + out + "'", err), 1);
    const Bytes message = readFile(err);
    EXPECT_EQ(std::string(message.begin(), message.end()), "Invalid PNG Image\n");
}
