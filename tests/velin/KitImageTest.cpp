// norvale-kit image, run as the program it is (skipped when the kit was not built).
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinXyz.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

using namespace velintest;

namespace {

const std::string kKit = std::string(NORVALE_BINARY_DIR) + "/bin/norvale-kit";

} // namespace

TEST(VelinKitImage, ConvertsAnyFormatToPngAndReportsFailures)
{
    if (!std::filesystem::exists(kKit)) {
        GTEST_SKIP() << "norvale-kit is not built";
    }
    const TVelinBitmap image = indexedBitmap(3, 2, {1, 2, 3, 4, 5, 6});
    const std::string in = writeFile("kit_in.xyz", TVelinXyz::SaveToBytes(image));
    const std::string out = (tempDir() / "kit_out.png").string();
    // The program takes the subcommand, the input path and the output path. Its error text is
    // printed if the exit code is not 0.
    const testsupport::ProgramResult converted = testsupport::runProgram({kKit, "image", in, out});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    const Bytes png = readFileBytes(out);
    // The length is asserted first because the next check reads byte 1, the P of the PNG
    // signature.
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    TVelinBitmap back;
    LoadImageFile(back, out);
    ASSERT_EQ(back.Width(), 3);
    // Six indices fill two rows of three, so column 2 of row 1 holds the last one.
    EXPECT_EQ(back.ScanLine(1)[2], 6);
    EXPECT_EQ(back.Palette, image.Palette);

    // Four of the eight signature bytes are right, and the expected message is still the PNG one.
    const std::string bad = writeFile("kit_bad.png", {0x89, 'P', 'N', 'G', 0, 0, 0, 0});
    const testsupport::ProgramResult failed = testsupport::runProgram({kKit, "image", bad, out});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, "Invalid PNG Image\n");
}
