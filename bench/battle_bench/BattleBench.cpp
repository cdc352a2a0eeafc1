/*
 * Measures how long a battle frame takes to update and draw, with a plain full-screen blit as its
 * yardstick, and how long whole simulated battles take. The frame benchmark builds its database,
 * troop, animation and party before the timed loop, so that the loop holds only updates and
 * drawing. Sheets are filled with generated patterns, and each benchmark keeps its own objects
 * except for the static picture switch, which is turned off for the run and on again afterwards.
 */
#include "bench/BenchSupport.h"
#include "kit/demo/Database.h"
#include "kit/demo/World.h"
#include "runtime/battle/BattleSimulation.h"
#include "runtime/battle/BattleWindows.h"
#include "runtime/battle/Monster.h"
#include "runtime/battle/MonsterOrder.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_AnimationGraphic.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinSheet.h"
#include "tests/scenes/SceneRig.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using benchsupport::fastest;
using benchsupport::fillPattern;

void BM_BattleFrame_Blit(benchmark::State& state)
{
    benchsupport::fullScreenBlit(state);
}
BENCHMARK(BM_BattleFrame_Blit)->ComputeStatistics("min", fastest);

// One battle frame: the enemies' update, the backdrop, eight enemies in drawing order with
// flashes, a battle animation frame, and the status window of four actors.
// The animation plays on one enemy (state.range(0) = 0) or on all eight (1).
void BM_BattleFrame_Norvale(benchmark::State& state)
{
    // The target counts from 0 and is compared with Number - 1 below, so 3 means the enemy
    // numbered 4.
    const int32_t target = state.range(0) == 0 ? 3 : TLcfgMonster::kAllEnemies;
    TLcfDataBase db;
    demo::fillDatabase(db);
    // The scenes' test environment gives the windows a system graphic of patterns.
    EnvironmentScope environment;
    // A static switch, so it outlasts this function; it is cleared before the troop is built
    // because the sprites are filled by hand below.
    TLcfgMonsterItem::LoadPictures = false;

    TVelinBoard board;
    board.SetSize(320, 240);
    TVelinSheet backdrop;
    fillPattern(backdrop, 320, 160, 0);
    TLcfgMonster troop;
    troop.Build(demo::Troop::Bats);
    // Item takes numbers from 1 and ItemAt positions from 0: if the troop had 3 members, i would
    // run from 3 to 7 and set numbers 4 to 8.
    for (int i = troop.Count(); i < 8; ++i) {
        troop.Item(i + 1).SetEnemy(demo::Enemy::Bat);
    }
    for (int i = 0; i < troop.Count(); ++i) {
        TLcfgMonsterItem& enemy = *troop.ItemAt(i);
        fillPattern(*enemy.Sprite, 48, 48, i);
        // Eight enemies stand from x = 40 to 40 + 7 * 34 = 278, in three staggered rows at y = 60,
        // 80 and 100.
        enemy.X = 40 + i * 34;
        enemy.Y = 60 + (i % 3) * 20;
    }
    TLcfAnimationGraphic animation;
    TLcfAnimationItem& record = db.Animation.Item(1);
    // The cells are drawn from a pattern sheet instead of the game's image file.
    record.Picture.clear();
    animation.SetAnimation(&record, TLcfAnimationGraphic::FlashTables::Build);
    fillPattern(animation.Sheet(), 480, 192, 5);
    animation.Sheet().Transparent = true;
    TLcfgPlayer actors;
    std::vector<TLcfgUnitItem*> party;
    for (int i = 0; i < std::min(4, actors.Count()); ++i) {
        party.push_back(actors.ItemAt(i));
    }
    // Fewer than four actors are made up by repeating the first one, which needs the player to
    // hold at least one actor.
    while (party.size() < 4) {
        party.push_back(party.front());
    }
    TLcfBattleStatusWindow status;
    status.Prepare(76, party);

    int frame = 0;
    for (auto _ : state) {
        // The effects start again at frames 0, 40, 80 and so on, so that a long run keeps
        // measuring them.
        if (frame % 40 == 0) {
            troop.PlayAnimation(1, target);
            for (int i = 0; i < troop.Count(); ++i) {
                troop.ItemAt(i)->Flash(31, 31, 31, 10, 10);
            }
        }
        ++frame;
        troop.UpdateFrame();
        status.Update();

        board.Draw(0, 0, backdrop, backdrop.GetBounds());
        for (TLcfgMonsterItem* enemy : DrawingOrder(troop)) {
            DrawEnemy(board, *enemy, 0, 0);
        }
        for (TLcfgMonsterItem* enemy : DrawingOrder(troop)) {
            if (target == TLcfgMonster::kAllEnemies || target == enemy->Number - 1) {
                // The remainder keeps the frame index inside the record, and max(1, ...) avoids a
                // division by zero when the record has no frames.
                animation.DrawAnimationFrame(board, enemy->X, troop.AnimationFrame() % std::max(1, record.FrameCount()),
                                             AnimationY(*enemy, record));
            }
        }
        status.Draw(board);
        benchmark::DoNotOptimize(board.Row(0));
    }
    TLcfgMonsterItem::LoadPictures = true;
}
BENCHMARK(BM_BattleFrame_Norvale)->Arg(0)->Arg(1)->ComputeStatistics("min", fastest);

// Whole battles of the battle-test party against the boss troop, one seed after another.
void BM_BattleSim_BossTroop(benchmark::State& state)
{
    TLcfDataBase db;
    demo::fillDatabase(db);
    uint32_t seed = 1;
    int64_t turns = 0;
    for (auto _ : state) {
        // The seed restarts at 1 on each call and the iteration count is fixed at 1000, so each
        // run plays seeds 1 to 1000 and results stay comparable.
        BattleSimulation battle = SimulateBattle(demo::Troop::Golem, seed++);
        turns += battle.Turns;
        benchmark::DoNotOptimize(battle.Log.data());
    }
    // kAvgIterations divides the sum by the iterations, which gives the mean number of turns per
    // battle.
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleSim_BossTroop)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
