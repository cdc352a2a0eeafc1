/*
 * Checks the order in which a troop's enemies are drawn, how one enemy is put on a board and when
 * blinking hides it. The fixture turns picture loading off, builds a troop of three from one
 * monster and paints the sprites itself, so no image files are needed. The tests then set
 * positions and timers on the built enemies and look at the numbers DrawingOrder gives or the
 * pixels DrawEnemy leaves.
 */
#include "runtime/battle/MonsterOrder.h"

#include <gtest/gtest.h>

#include "runtime/battle/Monster.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/battle/BattleFixture.h"

namespace {

class MonsterOrderTest : public BattleTest {
protected:
    MonsterOrderTest()
    {
        TLcfgMonsterItem::LoadPictures = false;
        db.Monster.Item(1).Stats = {10, 0, 1, 1, 1, 1};
        for (int i = 1; i <= 3; ++i) {
            db.MonGroup.Item(1).Members.Item(i).Monster = 1;
        }
        troop.Build(1);
        for (int i = 0; i < 3; ++i) {
            paint(*troop.GetAt(i).Sprite, 20, 30, i);
        }
    }
    // LoadPictures is static and outlives the fixture, so it goes back to true for the tests that
    // run afterwards.
    ~MonsterOrderTest() override { TLcfgMonsterItem::LoadPictures = true; }

    static void paint(TVelinSheet& sheet, int w, int h, int seed)
    {
        sheet.SetSize(w, h);
        for (int i = 0; i < 256; ++i) {
            sheet.SetPaletteEntry(i, static_cast<uint8_t>(i * 5 + seed), static_cast<uint8_t>(i), 40);
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                sheet.Row(y)[x] = static_cast<uint8_t>((x * 3 + y * 7 + seed) % 5);
            }
        }
        sheet.UpdateColors();
    }

    std::vector<int32_t> order()
    {
        std::vector<int32_t> ids;
        for (TLcfgMonsterItem* enemy : DrawingOrder(troop)) {
            ids.push_back(enemy->Number);
        }
        return ids;
    }

    TLcfgMonster troop;
};

TEST_F(MonsterOrderTest, BackToFrontByBottomEdge)
{
    // The sprites are all 30 high, so the order by Y is also the order by bottom edge: 80 comes
    // before the two at 100.
    troop.GetAt(0).Y = 100;
    troop.GetAt(1).Y = 80;
    troop.GetAt(2).Y = 100;
    // Equal bottoms: the lower troop index is drawn last, on top.
    EXPECT_EQ(order(), (std::vector<int32_t>{2, 3, 1}));
    // An exploding enemy is in front of all; a dead one without timers is not drawn.
    troop.GetAt(1).ExplosionTimer = 5;
    troop.GetAt(1).Present = 0;
    troop.GetAt(2).Hp = 0;
    EXPECT_EQ(order(), (std::vector<int32_t>{1, 2}));
}

TEST_F(MonsterOrderTest, PlainBlitMatchesTheZoomedDraw)
{
    TLcfgMonsterItem& enemy = troop.GetAt(0);
    enemy.X = 101;
    enemy.Y = 77;
    enemy.Flash(31, 0, 0, 12, 5);
    TVelinBoard plain;
    TVelinBoard zoomed;
    plain.SetSize(320, 240);
    zoomed.SetSize(320, 240);
    // The offset 2 is added to X, so the reference draw below is centred on 101 + 2 = 103.
    DrawEnemy(plain, enemy, 2, 0);
    TVelinSheet& sprite = *enemy.Sprite;
    zoomed.DrawZoomed(103, 77, sprite.Width() / 2.0, sprite.Height() / 2.0, 1, sprite, sprite.GetBounds());
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(plain.Row(y)[x], zoomed.Row(y)[x]) << x << "," << y;
        }
    }
}

TEST_F(MonsterOrderTest, BlinkHidesEveryOtherFiveFrames)
{
    TLcfgMonsterItem& enemy = troop.GetAt(0);
    enemy.X = 50;
    enemy.Y = 50;
    std::vector<bool> shown;
    enemy.StartBlink();
    for (int frame = 0; frame < 20; ++frame) {
        TVelinBoard board;
        board.SetSize(100, 100);
        DrawEnemy(board, enemy, 0, 0);
        bool any = false;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                any = any || board.Row(y)[x] != 0;
            }
        }
        shown.push_back(any);
        // Advancing after the draw lets the first frame see the full timer of 20.
        enemy.UpdateFrame();
    }
    // Timer 20 .. 1: mod 10 of 5 .. 9 hides.
    std::vector<bool> expected;
    for (int timer = 20; timer >= 1; --timer) {
        // Timer 20 shows, 19 to 15 hide, 14 to 10 show, 9 to 5 hide and 4 to 1 show.
        expected.push_back(timer % 10 < 5);
    }
    EXPECT_EQ(shown, expected);
}

} // namespace
