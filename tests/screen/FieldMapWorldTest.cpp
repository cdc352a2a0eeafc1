/*
 * Checks that TLcfFieldMapWorld passes a script's requests on to the field scene and the display
 * it was built with.
 */
#include "runtime/scenes/LS_Field.h"
#include "runtime/script/ScriptFieldMapWorld.h"
#include "tests/scenes/SceneRig.h"
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

TEST(FieldMapWorld, ReachesTheFieldScenesPartsTransferAndPicture)
{
    worldtest::World world({"....", "...."});
    world.Enter(1, 1);
    DisplayRig rig;
    TLcfFieldParts parts;
    parts.Map = &world.state;
    TLcfFieldScene field(rig.draw, parts);
    TLcfFieldMapWorld mapWorld(field, rig.draw);

    EXPECT_EQ(mapWorld.Map(), &world.state);
    // Only the map was put into the parts, so the other part comes back as null.
    EXPECT_EQ(mapWorld.Teleport(), nullptr);
    mapWorld.RequestTransfer(3, 4, 5);
    EXPECT_TRUE(field.TransferPending);
    EXPECT_EQ(field.TransferMap, 3);
    EXPECT_EQ(field.TransferY, 5);
    EXPECT_TRUE(mapWorld.ScreenVisible());
    rig.draw.Board().Brightness = 0;
    // Visibility follows the board's brightness, so a screen dimmed to 0 counts as hidden.
    EXPECT_FALSE(mapWorld.ScreenVisible());
    mapWorld.CloseMessage(); // no window: nothing to close
}
