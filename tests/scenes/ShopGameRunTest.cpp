// Whole-program runs on the demo game for the name entry of the opening, the town shop and the
// debug screen of test play: the main form in this process (the objects the program makes) with
// key changes replayed by the harness, looking at the game state at chosen frames.

#include "runtime/app/GameMain.h"
#include "runtime/app/HeadlessHarness.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Event.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/TextCodec.h"
#include "runtime/state/LGD_Event.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";

using Look = std::function<void(TFormLcfGameMain&)>;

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
        InputEvent down;
        down.frame = frame;
        down.key = key;
        down.down = true;
        InputEvent up = down;
        up.frame = frame + hold;
        up.down = false;
        m_input.push_back(down);
        m_input.push_back(up);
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

    // Runs the main form for the frames; each look runs at the end of its frame.
    void run(int frames, const std::map<int, Look>& looks)
    {
        SetGameFolder((m_folder.path() / "game").string());
        NullDisplay display;
        ManualClock clock;
        KeyState keys;
        NullJoystick joystick;
        GameMainOptions options;
        std::vector<std::string> words{"TestPlay", "", "Window"};
        options.words = ReadStartupWords(words.data(), static_cast<int>(words.size()));
        options.headless = true;
        TFormLcfGameMain form(display, clock, keys, joystick, options);
        form.FormCreate();
        HeadlessHarness harness(form.Draw(), frames, m_input, {});
        harness.SetPoll([&form] {
            if (form.Input() != nullptr) {
                form.Input()->Poll();
            }
        });
        struct Observer : TVelinFrameObserver {
            HeadlessHarness* harness = nullptr;
            std::function<void(int)> each;
            bool FrameEnded(int frame) override
            {
                each(frame);
                return harness->FrameEnded(frame);
            }
        } observer;
        observer.harness = &harness;
        size_t looked = 0;
        observer.each = [&](int frame) {
            if (auto it = looks.find(frame); it != looks.end()) {
                it->second(form);
                ++looked;
            }
        };
        EXPECT_EQ(form.Run(&observer), 0);
        EXPECT_EQ(looked, looks.size());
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

} // namespace
