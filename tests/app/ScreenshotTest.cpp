/*
 * Saves the same board several times at one fixed time and checks the file names, the creation of
 * the folder and the start of a written file.
 */
#include "runtime/app/Screenshot.h"

#include "runtime/velin/VelinBoard.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(Screenshot, TheKeySavesNamedByGameAndTimeWithoutReplacingOne)
{
    // The expected names hold UTC times, so the zone is fixed first, and tzset makes the C library
    // read it.
    setenv("TZ", "UTC", 1);
    tzset();
    testsupport::TempFolder folder{"norvale-shots"};
    std::string pictures = (folder.path() / "Pictures" / "Games").string(); // made when missing
    TVelinBoard board;
    board.SetSize(320, 240);
    const std::time_t when = 1797622812; // 2026-12-18 19:40:12 UTC
    EXPECT_EQ(SaveScreenshot(board, pictures, "demo", when), pictures + "/demo 2026-12-18 19-40-12.png");
    EXPECT_EQ(SaveScreenshot(board, pictures, "demo", when), pictures + "/demo 2026-12-18 19-40-12 2.png");
    EXPECT_EQ(SaveScreenshot(board, pictures, "", when), pictures + "/Norvale 2026-12-18 19-40-12.png");
    // A PNG file starts with one non-text byte followed by these three letters.
    EXPECT_EQ(testsupport::readFileText(pictures + "/demo 2026-12-18 19-40-12 2.png").substr(1, 3), "PNG");
}
