/*
 * Builds a small world with one event and the player character, and checks that the screen's
 * targets find both, report their positions and pass a flash on to them.
 */
#include "runtime/graphics/GR_ScreenMapTargets.h"
#include "runtime/state/LGD_Character.h"
#include "tests/world/WorldFixture.h"

#include <gtest/gtest.h>

TEST(ScreenMapTargets, FindTheCharactersOfTheMap)
{
    worldtest::World world({"......", "......", "......"});
    world.AddEvent(3, 4, 1);
    world.Enter(1, 2);
    TLcfgScreenMapTargets targets(world.state);

    EXPECT_TRUE(targets.Exists(10001));
    EXPECT_TRUE(targets.Exists(3));
    EXPECT_FALSE(targets.Exists(4));
    EXPECT_EQ(targets.ScreenPosition(3), (TPoint{world.Event(3).ScreenX(), world.Event(3).ScreenY()}));
    EXPECT_EQ(targets.ScreenPosition(10001), (TPoint{world.party.ScreenX(), world.party.ScreenY()}));

    // With 0 frames the flash still stands at level 12, because no update has run.
    targets.Flash(3, 31, 20, 10, 12, 0);
    EXPECT_EQ(world.Event(3).FlashRed, 31);
    EXPECT_EQ(world.Event(3).FlashLevel, 12.0);
}
