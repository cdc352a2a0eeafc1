/*
 * Checks where a 4:3 picture lands in an output of a given size, and whether it leaves any of that
 * output uncovered.
 */
#include "runtime/platform/PictureFit.h"

#include <gtest/gtest.h>

TEST(PictureFit, PlacesThePictureCentredWithItsShape)
{
    struct Case {
        int width, height;
        PictureFit fit;
        PictureRect expected;
    } cases[] = {
        {640, 480, PictureFit::Aspect, {0, 0, 640, 480}},
        {640, 480, PictureFit::Integer, {0, 0, 640, 480}},
        {1920, 1080, PictureFit::Aspect, {240, 0, 1440, 1080}},
        {1920, 1080, PictureFit::Integer, {320, 60, 1280, 960}},
        {1280, 1024, PictureFit::Aspect, {0, 32, 1280, 960}},
        {1280, 1024, PictureFit::Integer, {0, 32, 1280, 960}},
        {1024, 768, PictureFit::Integer, {32, 24, 960, 720}},
        {1366, 768, PictureFit::Aspect, {171, 0, 1024, 768}},
        // Smaller than the picture: the whole multiple would be 0, so the shape alone is kept.
        {300, 200, PictureFit::Integer, {17, 0, 266, 200}},
        {0, 480, PictureFit::Aspect, {0, 0, 0, 0}},
    };
    // For 1024x768 the integer fit takes 3 times 320x240, as 4 times would be 1280 wide. That
    // gives 960x720, with margins of (1024 - 960) / 2 = 32 and (768 - 720) / 2 = 24.
    for (const Case& c : cases) {
        EXPECT_EQ(FitPicture(c.width, c.height, c.fit), c.expected) << c.width << "x" << c.height;
    }
}

TEST(PictureFit, OnlyAnUncoveredOutputNeedsClearing)
{
    EXPECT_TRUE(CoversOutput({0, 0, 640, 480}, 640, 480));
    EXPECT_FALSE(CoversOutput({240, 0, 1440, 1080}, 1920, 1080));
    // A single missing row is enough to need clearing.
    EXPECT_FALSE(CoversOutput({0, 0, 640, 479}, 640, 480));
}
