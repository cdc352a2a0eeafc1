// Whole-program runs on the demo game for the name entry of the opening, the town shop and the
// debug screen of test play: the main form in this process (the objects the program makes) with
// key changes replayed by the harness, looking at the game state at chosen frames.

#include "runtime/app/GameMain.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Event.h"
#include "runtime/platform/TextCodec.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinDraw.h"
#include "runtime/velin/VelinImageFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FormRun.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";
const fs::path kRuntime = fs::path(NORVALE_BINARY_DIR) / "bin" / "NORVALE_RT";

using Look = testsupport::FormLook;

class DemoRun : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "the demo game is built with the demo target";
        }
        fs::copy(kDemo, m_folder.path() / "game", fs::copy_options::recursive);
    }

    // A key held for some frames.
    void press(int frame, int key, int hold = 2)
    {
        m_input.push_back(testsupport::keyChange(frame, key, true));
        m_input.push_back(testsupport::keyChange(frame + hold, key, false));
    }

    // Test play from the title: New game, the opening's messages, and the name entry, where
    // "あか" is typed and finished (the grid's Up from row 0 wraps to the last row, Left from its
    // first cell steps over the empty cell onto the finish entry). Then the closing message.
    void newGameWithName()
    {
        for (int f = 100; f <= 460; f += 40) {
            press(f, 'Z');
        }
        press(500, 'Z');
        press(520, vk::Down);
        press(540, 'Z');
        press(560, vk::Up);
        press(580, vk::Up);
        press(600, vk::Left);
        press(620, 'Z');
        for (int f = 700; f <= 860; f += 40) {
            press(f, 'Z');
        }
    }

    // Runs the main form in test play for the frames; each look runs at the end of its frame.
    void run(int frames, const std::map<int, Look>& looks)
    {
        testsupport::runMainForm((m_folder.path() / "game").string(), {"TestPlay", "", "Window"}, m_input, frames,
                                 looks);
    }

    static TLcfgSaveData& save() { return *TLcfgSaveData::Current(); }

    testsupport::TempFolder m_folder{"norvale-shop-run"};
    std::vector<InputEvent> m_input;
};

TEST_F(DemoRun, TheOpeningAsksForAName)
{
    newGameWithName();
    run(700, {{480, [](TFormLcfGameMain& form) { EXPECT_EQ(form.CurrentScene(), SceneNumber::Name); }},
              {690, [](TFormLcfGameMain& form) {
                   EXPECT_EQ(form.CurrentScene(), SceneNumber::Field);
                   EXPECT_EQ(save().Player().Get(1).Name(), Utf8ToCp932("あか"));
               }}});
}

TEST_F(DemoRun, BuyingAndSellingInTheTownShop)
{
    newGameWithName();
    // To the shop keeper's counter, facing it, and a word with him.
    press(900, vk::Up, 80);
    press(1000, vk::Left, 4);
    press(1030, vk::Up, 4);
    press(1060, 'Z');
    press(1100, 'Z');
    // Buy: the first good (the potion), one more, decide; back to the choice.
    press(1140, 'Z');
    press(1170, 'Z');
    press(1190, vk::Right);
    press(1210, 'Z');
    press(1260, 'X');
    // Sell: the first item held, one piece; back, and out of the shop.
    press(1280, vk::Down);
    press(1300, 'Z');
    press(1330, 'Z');
    press(1350, 'Z');
    press(1400, 'X');
    press(1420, 'X');

    int32_t gold = 0, potions = 0, price = 0, soldItem = 0, soldCount = 0, soldPrice = 0;
    const int32_t potion = 1;
    run(1500, {{1135,
                [&](TFormLcfGameMain& form) {
                    ASSERT_EQ(form.CurrentScene(), SceneNumber::Shop);
                    TLcfgPartyInfo& party = save().PartyInfo();
                    // A new game starts without money: the party brings some.
                    party.Gold = gold = 500;
                    potions = party.Quantity(potion);
                    price = form.DataBase()->Item.Get(potion).Price;
                }},
               {1250,
                [&](TFormLcfGameMain&) {
                    TLcfgPartyInfo& party = save().PartyInfo();
                    EXPECT_EQ(party.Gold, gold - 2 * price);
                    EXPECT_EQ(party.Quantity(potion), potions + 2);
                    gold = party.Gold;
                    soldItem = party.ItemIdAt(0);
                    soldCount = party.QuantityAt(0);
                    soldPrice = TLcfDataBase::Current()->Item.Get(soldItem).Price;
                }},
               {1490, [&](TFormLcfGameMain& form) {
                    EXPECT_EQ(form.CurrentScene(), SceneNumber::Field);
                    TLcfgPartyInfo& party = save().PartyInfo();
                    EXPECT_EQ(party.Gold, gold + soldPrice / 2);
                    EXPECT_EQ(party.Quantity(soldItem), soldCount - 1);
                }}});
    EXPECT_GT(price, 0);
}

TEST_F(DemoRun, F9InTestPlayOpensTheDebugScreenAndASwitchTakesEffect)
{
    newGameWithName();
    press(900, vk::F9, 3);
    // Switch 1 (the storehouse gate) on, back to the blocks, and out.
    press(940, 'Z');
    press(960, 'Z');
    press(980, 'X');
    press(1000, 'X');
    auto doorPage = [] {
        TLcfgEvent& events = save().Map().Events;
        for (int32_t i = 0; i < events.Count(); ++i) {
            const TLcfgEventItem& event = events.ByIndex(i);
            if (event.Definition() != nullptr && event.Definition()->Name == "Storehouse door") {
                return event.CurrentPageId();
            }
        }
        return -1;
    };
    run(1100, {{890,
                [&](TFormLcfGameMain&) {
                    EXPECT_EQ(save().System().GetSwitch(1), 0);
                    EXPECT_EQ(doorPage(), 1);
                }},
               {930, [](TFormLcfGameMain& form) { EXPECT_EQ(form.CurrentScene(), SceneNumber::Debug); }},
               {970,
                [](TFormLcfGameMain& form) {
                    EXPECT_EQ(form.CurrentScene(), SceneNumber::Debug);
                    EXPECT_EQ(save().System().GetSwitch(1), 1) << "changed in place";
                }},
               {1090, [&](TFormLcfGameMain& form) {
                    EXPECT_EQ(form.CurrentScene(), SceneNumber::Field);
                    EXPECT_EQ(doorPage(), 2) << "the open door's page";
                }}});
}

// The program itself with an input file: F9 held after the title's New game opens the debug
// screen as soon as the field runs (after the opening's movie, when there is one), and the screen
// shows the debug windows over the system graphic's background instead of the town.
TEST_F(DemoRun, TheProgramOpensTheDebugScreenWithF9)
{
    if (!fs::exists(kRuntime)) {
        GTEST_SKIP() << "NORVALE_RT is not built";
    }
    const fs::path keys = m_folder.path() / "keys.txt", newGame = m_folder.path() / "new.txt",
                   shot = m_folder.path() / "debug.png", field = m_folder.path() / "field.png";
    testsupport::writeFileText(keys, "100 +Z\n102 -Z\n150 +F9\n");
    testsupport::writeFileText(newGame, "100 +Z\n102 -Z\n");
    auto run = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{
            kRuntime.string(), "--headless", "--game", (m_folder.path() / "game").string(), "TestPlay", "",
            "Window",          "--frames",   "1500"};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::runProgram(args);
    };
    auto r = run({"--input", keys.string(), "--screenshot", "1490:" + shot.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The same new game without F9: the town.
    auto plain = run({"--input", newGame.string(), "--screenshot", "1490:" + field.string()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    TVelinBitmap debug, town;
    LoadImageFile(debug, shot.string());
    LoadImageFile(town, field.string());
    // Above the windows (y 0 ... 31) the background colour fills the debug screen; the town there
    // is not one colour.
    auto colours = [](const TVelinBitmap& png) {
        std::set<std::array<uint8_t, 3>> seen;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 320; ++x) {
                const uint8_t* p = png.ScanLine(y) + 3 * x;
                seen.insert({p[0], p[1], p[2]});
            }
        }
        return seen;
    };
    const auto above = colours(debug);
    ASSERT_EQ(above.size(), 1u);
    EXPECT_NE(*above.begin(), (std::array<uint8_t, 3>{0, 0, 0})) << "a faded or empty screen";
    EXPECT_GT(colours(town).size(), 1u);
}

} // namespace
