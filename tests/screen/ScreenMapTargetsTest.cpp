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

    targets.Flash(3, 31, 20, 10, 12, 0);
    EXPECT_EQ(world.Event(3).FlashRed, 31);
    EXPECT_EQ(world.Event(3).FlashLevel, 12.0);
}

TEST(ScreenMapTargets, ThePanoramaOfTheMapFileUnlessACommandChangedIt)
{
    worldtest::World world({"......", "......"}, {}, TLcfMap::kWrapHorizontal);
    world.file.PanoramaUsed = 1;
    world.file.PanoramaName = "sky";
    world.file.PanoramaLoopY = 1;
    world.file.PanoramaAutoY = 1;
    world.file.PanoramaSpeedY = -2;
    world.Enter(0, 0);
    world.state.ScrollX = 77;
    TLcfgScreenMapTargets targets(world.state);

    TLcfgPanoramaMap m = targets.PanoramaMap();
    EXPECT_TRUE(m.Used);
    EXPECT_EQ(m.Name, "sky");
    EXPECT_FALSE(m.LoopX);
    EXPECT_TRUE(m.LoopY && m.AutoScrollY);
    EXPECT_EQ(m.SpeedY, -2);
    EXPECT_EQ(m.Width, 6);
    EXPECT_EQ(m.Height, 2);
    EXPECT_TRUE(m.WrapsX);
    EXPECT_FALSE(m.WrapsY);
    EXPECT_EQ(m.ScrollX, 77);

    world.state.PanoramaName = "stars";
    world.state.PanoramaLoopX = 1;
    m = targets.PanoramaMap();
    EXPECT_EQ(m.Name, "stars");
    EXPECT_TRUE(m.LoopX);
    EXPECT_FALSE(m.LoopY);
}
