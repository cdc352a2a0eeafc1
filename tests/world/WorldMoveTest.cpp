// Steps and jumps of a character on small synthetic maps.
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"

using namespace worldtest;
using namespace CharacterDirection;

namespace {
struct StepCase {
    const char* name;
    std::vector<std::string> lower;
    std::vector<std::string> upper;
    uint8_t wrap;
    int32_t x, y;
    uint8_t direction;
    int32_t expectX, expectY;
    bool moves;
};

const StepCase kStepCases[] = {
    {"floor", {"..."}, {}, 0, 0, 0, Right, 1, 0, true},
    {"left edge", {"..."}, {}, 0, 0, 0, Left, 0, 0, false},
    {"top edge", {"...", "..."}, {}, 0, 1, 0, Up, 1, 0, false},
    {"bottom edge", {"...", "..."}, {}, 0, 1, 1, Down, 1, 1, false},
    {"wraps left", {"..."}, {}, TLcfMap::kWrapHorizontal, 0, 0, Left, 2, 0, true},
    {"wraps right", {"..."}, {}, TLcfMap::kWrapHorizontal, 2, 0, Right, 0, 0, true},
    {"wraps up", {".", "."}, {}, TLcfMap::kWrapVertical, 0, 0, Up, 0, 1, true},
    {"horizontal wrap does not wrap rows", {".", "."}, {}, TLcfMap::kWrapHorizontal, 0, 0, Up, 0, 0, false},
    {"wall", {".#."}, {}, 0, 0, 0, Right, 0, 0, false},
    {"water", {".~."}, {}, 0, 0, 0, Right, 0, 0, false},
    {"blocking upper tile", {"..."}, {" T "}, 0, 0, 0, Right, 0, 0, false},
    {"above tile over floor", {"..."}, {" ^ "}, 0, 0, 0, Right, 1, 0, true},
    {"above tile over water", {".~."}, {" ^ "}, 0, 0, 0, Right, 0, 0, false},
    {"one-way tile from the side", {"...", "..."}, {"   ", " v "}, 0, 0, 1, Right, 0, 1, false},
    {"one-way tile from above", {"...", "..."}, {"   ", " v "}, 0, 1, 0, Down, 1, 1, true},
    {"leaving a one-way tile sideways", {"...", "..."}, {"   ", " v "}, 0, 1, 1, Right, 1, 1, false},
    {"diagonal, vertical path free", {".#.", "..."}, {}, 0, 0, 0, DownRight, 1, 1, true},
    {"diagonal, horizontal path free", {"...", "#.."}, {}, 0, 0, 0, DownRight, 1, 1, true},
    {"diagonal, both paths blocked", {".#.", "#.."}, {}, 0, 0, 0, DownRight, 0, 0, false},
    {"diagonal onto a wall", {"...", ".#."}, {}, 0, 0, 0, DownRight, 0, 0, false},
    {"diagonal across both edges", {"...", "..."}, {}, TLcfMap::kWrapBoth, 0, 0, UpLeft, 2, 1, true},
};

class StepTable : public testing::TestWithParam<StepCase> {};
} // namespace

TEST_P(StepTable, MovesOrStays)
{
    const StepCase& c = GetParam();
    World world(c.lower, c.upper, c.wrap);
    world.Enter(c.x, c.y);
    world.party.MoveStep(c.direction);
    EXPECT_EQ(world.party.X, c.expectX);
    EXPECT_EQ(world.party.Y, c.expectY);
    EXPECT_EQ(world.party.RemainingStep, c.moves ? 256 : 0);
    // A blocked step still turns the character.
    EXPECT_EQ(world.party.Direction, c.direction);
}

INSTANTIATE_TEST_SUITE_P(World, StepTable, testing::ValuesIn(kStepCases),
                         [](const testing::TestParamInfo<StepCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

namespace {
struct CharacterCase {
    const char* name;
    uint8_t layer;
    bool through;
    bool erased;
    bool moves;
};

const CharacterCase kCharacterCases[] = {
    {"same layer blocks", 1, false, false, false},       {"below the hero lets pass", 0, false, false, true},
    {"above the hero lets pass", 2, false, false, true}, {"through lets pass", 1, true, false, true},
    {"erased lets pass", 1, false, true, true},
};

class CharacterTable : public testing::TestWithParam<CharacterCase> {};
} // namespace

TEST_P(CharacterTable, EventOnTheTarget)
{
    const CharacterCase& c = GetParam();
    World world({"..."});
    world.AddEvent(1, 1, 0, c.layer);
    world.Enter(0, 0);
    TLcfgEventItem& event = world.Event(1);
    event.Through = c.through;
    event.Active = !c.erased;
    world.party.MoveStep(Right);
    EXPECT_EQ(world.party.RemainingStep > 0, c.moves);
}

INSTANTIATE_TEST_SUITE_P(World, CharacterTable, testing::ValuesIn(kCharacterCases),
                         [](const testing::TestParamInfo<CharacterCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(WorldMove, OverlapForbiddenKeepsEventsApartWhateverTheLayer)
{
    World world({"..."});
    world.AddEvent(1, 0, 0, 0);
    world.AddEvent(2, 1, 0, 2).NoOverlap = 1;
    world.Enter(2, 0);
    world.Event(1).MoveStep(Right);
    EXPECT_EQ(world.Event(1).X, 0);
    // The player character is not held back by it.
    world.party.MoveStep(Left);
    EXPECT_EQ(world.party.X, 1);
}

TEST(WorldMove, TileEventBelowTheHeroTakesThePlaceOfTheUpperTile)
{
    World world({"..."});
    TLcfEventPageItem& first = world.AddEvent(1, 1, 0, 0);
    first.CharSetName.clear();
    first.CharSetIndex = 0; // an empty upper tile
    TLcfEventPageItem& second = world.AddEvent(2, 1, 0, 0);
    second.CharSetName.clear();
    second.CharSetIndex = 1; // the blocking tile
    world.Enter(0, 0);
    EXPECT_FALSE(world.state.TilePassable(1, 0, 0, 1));
    // The event itself does not stand in its own way.
    EXPECT_TRUE(world.state.TilePassable(1, 0, 2, 1));
    world.party.MoveStep(Right);
    EXPECT_EQ(world.party.X, 0);
}

TEST(WorldMove, StepTakesFramesBySpeed)
{
    struct {
        int32_t speed, frames;
    } cases[] = {{1, 64}, {2, 32}, {3, 16}, {4, 8}, {5, 4}, {6, 2}};
    for (auto c : cases) {
        World world({"..."});
        world.Enter(0, 0);
        world.party.MoveSpeed = c.speed;
        world.party.MoveStep(Right);
        int frames = 0;
        while (world.party.RemainingStep > 0 && frames < 100) {
            world.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "speed " << c.speed;
    }
}

TEST(WorldMove, ScreenPositionIsContinuousAcrossTheWrap)
{
    World world({"........................"}, {}, TLcfMap::kWrapHorizontal);
    world.Enter(23, 0);
    world.party.CameraFollows = 0;
    const int32_t before = world.party.ScreenX();
    world.party.MoveStep(Right);
    EXPECT_EQ(world.party.X, 0);
    world.party.AdvanceStep(128);
    const int32_t middle = world.party.ScreenX();
    EXPECT_EQ(middle - before, 8) << "half a tile on from " << before;
}

TEST(WorldMove, JumpOverAWallButNotOntoIt)
{
    World world({".#.."});
    world.Enter(0, 0);
    world.party.Jump(1, 0);
    EXPECT_EQ(world.party.X, 0);
    EXPECT_EQ(world.party.Jumping, 0);
    world.party.Jump(2, 0);
    EXPECT_EQ(world.party.X, 2);
    EXPECT_EQ(world.party.JumpStartX, 0);
    EXPECT_EQ(world.party.Jumping, 1);
    // The arc: level at take-off, 16 pixels up in the middle.
    EXPECT_EQ(world.party.JumpHeight(), 0);
    world.party.RemainingStep = 128;
    EXPECT_EQ(world.party.JumpHeight(), 16);
    // At speed 1 a jump lasts 32 frames.
    world.party.RemainingStep = 256;
    world.party.MoveSpeed = 1;
    int frames = 0;
    while (world.party.RemainingStep > 0) {
        world.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(world.party.Jumping, 0);
}

TEST(WorldMove, FaceTowardPrefersTheShorterWayRoundALoopingMap)
{
    struct {
        uint8_t wrap;
        int32_t tx, ty;
        uint8_t expect;
    } cases[] = {
        {0, 9, 1, Right}, {TLcfMap::kWrapHorizontal, 9, 1, Left},
        {0, 1, 3, Down},  {0, 3, 3, Down}, // a tie goes to the vertical axis
        {0, 1, 0, Up},
    };
    for (auto c : cases) {
        World world({"..........", "..........", "..........", ".........."}, {}, c.wrap);
        world.Enter(1, 1);
        world.party.FaceToward(c.tx, c.ty);
        EXPECT_EQ(world.party.Direction, c.expect) << c.tx << "," << c.ty << " wrap " << int(c.wrap);
    }
}

TEST(WorldMove, DiagonalFacingTurnsOnlyFromTheOppositeSide)
{
    struct {
        uint8_t facing, direction, expect;
    } cases[] = {
        {Down, UpRight, Up},   {Left, UpRight, Right},   {Up, UpRight, Up},    {Right, UpRight, Right},
        {Up, DownRight, Down}, {Left, DownRight, Right}, {Up, DownLeft, Down}, {Right, DownLeft, Left},
        {Right, UpLeft, Left}, {Down, UpLeft, Up},       {Left, UpLeft, Left},
    };
    for (auto c : cases) {
        TLcfgParty party;
        party.Facing = c.facing;
        party.Direction = c.direction;
        party.UpdateFacing();
        EXPECT_EQ(party.Facing, c.expect) << int(c.facing) << " " << int(c.direction);
    }
}
