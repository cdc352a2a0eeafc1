// The whole game on the demo, in this process (the main form makes the same objects the program
// does): a new game from the title, then walking, a door and the boat with keys replayed by the
// headless harness and the picture read off the board.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "runtime/app/CommandLine.h"
#include "runtime/app/GameMain.h"
#include "runtime/app/HeadlessHarness.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/VirtualKeys.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";

// Frames of the run and what to do at the end of each.
using Steps = std::map<int, std::function<void(TFormLcfGameMain&)>>;

class FieldRun : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kDemo / "NORVALE_RT.ldb")) << "the demo game is built with the demo target";
        fs::copy(kDemo, m_folder.path() / "game", fs::copy_options::recursive);
    }

    // Test play (no logos): Decide on the title's New game at frame 100, then the keys and steps.
    void run(std::vector<InputEvent> keys, int frames, const Steps& steps)
    {
        SetGameFolder((m_folder.path() / "game").string());
        const std::string words[] = {"TestPlay", "", "Window"};
        NullDisplay display;
        ManualClock clock;
        KeyState keyState;
        NullJoystick joystick;
        GameMainOptions options;
        options.words = ReadStartupWords(words, 3);
        options.headless = true;
        TFormLcfGameMain form(display, clock, keyState, joystick, options);
        form.FormCreate();
        std::vector<InputEvent> input = {{100, 'Z', true}, {102, 'Z', false}};
        input.insert(input.end(), keys.begin(), keys.end());
        HeadlessHarness harness(form.Draw(), frames, std::move(input), {});
        harness.SetPoll([&form] {
            if (form.Input() != nullptr) {
                form.Input()->Poll();
            }
        });
        struct Observer : TVelinFrameObserver {
            HeadlessHarness* harness;
            const Steps* steps;
            TFormLcfGameMain* form;
            int done = 0;
            bool FrameEnded(int frame) override
            {
                if (auto step = steps->find(frame); step != steps->end()) {
                    step->second(*form);
                    ++done;
                }
                return harness->FrameEnded(frame);
            }
        } observer;
        observer.harness = &harness;
        observer.steps = &steps;
        observer.form = &form;
        EXPECT_EQ(form.Run(&observer), 0);
        EXPECT_EQ(observer.done, static_cast<int>(steps.size()));
    }

    testsupport::TempFolder m_folder{"norvale-world-run"};
};

TLcfgSaveData& game()
{
    return *TLcfgSaveData::Current();
}

TLcfFieldScene& fieldOf(TFormLcfGameMain& form)
{
    return *static_cast<TLcfFieldScene*>(form.Scene(SceneNumber::Field));
}

// The opening scene of a new game plays a movie, asks for a name and shows messages; these runs
// skip it: its script is dropped and its switch set, as when it has been seen.
void skipOpening(TFormLcfGameMain& form)
{
    ASSERT_EQ(form.CurrentScene(), SceneNumber::Field);
    game().Scripter().Clear();
    // Its first lines tint the screen and fade the tint out.
    game().Screen().StartTint(100, 100, 100, 100, 0);
    if (MessageWindow != nullptr) {
        MessageWindow->Close();
    }
    const TLcfSwitch& names = form.DataBase()->Switch;
    for (int32_t i = 0; i < names.Count(); ++i) {
        if (names.ItemAt(i)->Name == "Opening seen") {
            game().System().SetSwitch(names.ItemAt(i)->Number, 1);
        }
    }
    game().Map().RefreshPages();
}

// A key held from one frame to another.
std::vector<InputEvent> hold(int key, int from, int to)
{
    return {{from, key, true}, {to, key, false}};
}

std::vector<uint16_t> copyBoard(const TVelinBoard& board)
{
    std::vector<uint16_t> pixels;
    for (int y = 0; y < board.Height(); ++y) {
        pixels.insert(pixels.end(), board.Row(y), board.Row(y) + board.Width());
    }
    return pixels;
}

// The share of pixels of rows [top, bottom) of `after` equal to `before` moved down by dy.
double matchingDown(const std::vector<uint16_t>& before, const std::vector<uint16_t>& after, int dy, int top,
                    int bottom)
{
    int same = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < 320; ++x) {
            ++all;
            same += before[static_cast<size_t>((y - dy) * 320 + x)] == after[static_cast<size_t>(y * 320 + x)];
        }
    }
    return static_cast<double>(same) / all;
}

} // namespace

TEST_F(FieldRun, WalkingUpMovesThePictureDownSixteenPixelsATile)
{
    std::vector<uint16_t> before, after;
    int32_t startY = 0, walked = 0;
    Steps steps;
    steps[300] = [&](TFormLcfGameMain& form) { skipOpening(form); };
    steps[310] = [&](TFormLcfGameMain& form) {
        before = copyBoard(form.Draw().Board());
        startY = game().Party().Y;
    };
    steps[360] = [&](TFormLcfGameMain& form) {
        after = copyBoard(form.Draw().Board());

        walked = startY - game().Party().Y;
    };
    // Up held for 12 frames: at speed 4 (8 frames a tile) the second step starts before the key
    // is let go.
    run(hold(vk::Up, 311, 323), 370, steps);
    ASSERT_EQ(walked, 2);
    ASSERT_FALSE(before.empty());
    const double moved = matchingDown(before, after, 32, 40, 100);
    EXPECT_GT(moved, 0.99);
    for (int dy : {0, 16, 48}) {
        EXPECT_LT(matchingDown(before, after, dy, 48, 100), moved - 0.02) << dy;
    }
}

TEST_F(FieldRun, TheElderDoorTransfersIntoTheHouse)
{
    int32_t town = 0, reached = 0;
    Steps steps;
    steps[300] = [&](TFormLcfGameMain& form) {
        skipOpening(form);
        town = game().Party().MapId;
        // Below the elder's door.
        fieldOf(form).RequestTransfer(town, 6, 4);
    };
    // The transfer runs its erase and show transitions, which take their frames; then up into the
    // door, which starts its touch event, whose script transfers the party.
    steps[600] = [&](TFormLcfGameMain&) { reached = game().Party().MapId; };
    run(hold(vk::Up, 400, 410), 610, steps);
    EXPECT_NE(town, 0);
    EXPECT_NE(reached, town);
    EXPECT_EQ(reached, 4) << "the elder's house";
}

TEST_F(FieldRun, TheBoatBoardsOnTheDecisionKey)
{
    int aboard = -1, vehicle = -1;
    Steps steps;
    steps[300] = [&](TFormLcfGameMain& form) {
        skipOpening(form);
        const TLcfgShip& boat = game().Boat();
        fieldOf(form).RequestTransfer(boat.MapId, boat.X, boat.Y - 1);
    };
    steps[400] = [&](TFormLcfGameMain&) {
        TLcfgParty& party = game().Party();
        party.Direction = party.Facing = CharacterDirection::Down;
    };
    steps[460] = [&](TFormLcfGameMain&) {
        aboard = game().Party().Aboard;
        vehicle = game().Party().VehicleType;
    };
    run(hold('Z', 401, 403), 470, steps);
    EXPECT_EQ(aboard, 1);
    EXPECT_EQ(vehicle, TLcfgShip::kBoat);
}
