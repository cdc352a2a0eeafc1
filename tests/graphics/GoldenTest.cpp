// Golden pictures of a rendered map and a rendered text line.
//
// After an intended change of the drawing, refresh them with
//   NORVALE_UPDATE_GOLDEN=1 build/<dir>/bin/test_graphics --gtest_filter='Golden*'
// which writes tests/graphics/golden/*.png; look at the new pictures before committing them.

#include "runtime/app/Screenshot.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_MapRender.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/velin/VelinPng.h"
#include "tests/graphics/FixtureGame.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Takes the board through a PNG file and back, so both sides of the comparison have been decoded
// by the same loader and a golden picture saved with another compression would still match. The
// ASSERT lines leave only this function, not the calling test, so callers use it as their last
// step.
void expectMatchesGolden(const TVelinBoard& board, const std::string& name, const std::filesystem::path& scratch)
{
    const std::filesystem::path rendered = scratch / name;
    WriteBoardPng(board, rendered.string());
    const std::filesystem::path golden = std::filesystem::path(NORVALE_SOURCE_DIR) / "tests/graphics/golden" / name;
    // Refreshing copies the new picture over the golden one in the source tree before the
    // comparison, so a refreshing run compares the picture with itself.
    if (std::getenv("NORVALE_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(rendered, golden, std::filesystem::copy_options::overwrite_existing);
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    TVelinBitmap expected = TVelinPng::LoadFromBytes(testsupport::readFileBytes(golden));
    TVelinBitmap actual = TVelinPng::LoadFromBytes(testsupport::readFileBytes(rendered));
    // The loop below walks both pictures with the sizes of the actual one, so unequal sizes have
    // to stop here before a row is read past its end.
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (size_t i = 0; i < actual.RowBytes(); ++i) {
            // Counts bytes, not pixels: a pixel stored in several bytes can add more than one.
            differing += actual.ScanLine(y)[i] != expected.ScanLine(y)[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "see " << rendered << " against " << golden;
}

TEST(GoldenMap, FixtureMapAtFrame24)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    TLcfMap source;
    fixture::fillMap(source);
    // The filled map goes to disk as map 1 and comes back through a second object, so the picture
    // also depends on saving and loading.
    fixture::writeMap(game, source, 1);

    TLcfMap map;
    TLcfMapGraphicSet& graphics = AttachMapGraphics(map, &database.ChipSet);
    map.LoadMap(1);
    TVelinBoard board;
    RenderWholeMap(board, map, graphics, 24);
    ASSERT_EQ(board.Width(), 96);
    ASSERT_EQ(board.Height(), 80);
    expectMatchesGolden(board, "map.png", game.root());
}

TEST(GoldenText, LineWithSpecialGlyphsInTheGothicFace)
{
    TempGame game;
    TLcfDataBase database;
    fixture::writeGame(game, database);
    TLcfSystemGraphic system;
    system.Load("frame");
    TVelinBoard board;
    // "Norvale: あい漢字" then "$A", "$$", "$1" and a full stop.
    RenderTextLine(board, system, "Norvale\x81\x46\x82\xa0\x82\xa2\x8a\xbf\x8e\x9a$A$$$1\x81\x42", 1);
    expectMatchesGolden(board, "text.png", game.root());
}

} // namespace
