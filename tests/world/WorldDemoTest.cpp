// The field on the demo game, in process: the real maps, chipsets and characters of the folder
// the build wrote, with the save data, the game's map services and the field scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/app/AssetLookup.h"
#include "runtime/app/Screenshot.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_FieldScriptWorld.h"
#include "runtime/script/ScriptCommands.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_MapGameServices.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/script/ScriptTestGame.h"

namespace {

// The game's services with the input given by the test.
class DrivenServices : public GameMapServices {
public:
    using GameMapServices::GameMapServices;
    int InputDirection() const override { return direction; }
    bool Triggered(uint16_t buttons) const override { return (triggered & buttons) != 0; }
    int direction = 0;
    uint16_t triggered = 0;
};

class DemoField : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path folder = std::filesystem::path(NORVALE_BINARY_DIR) / "demo";
        ASSERT_TRUE(std::filesystem::exists(folder / "NORVALE_RT.ldb")) << folder;
        m_oldFolder = GameFolder;
        GameFolder = folder.string() + "/";
        database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
        tree.LoadFromFile(FindGameFile(TLcfMapTree::kFileName));
        AttachMapGraphics(file);
        data = std::make_unique<TLcfgSaveData>();
        data->MapTree = &tree;
        services = std::make_unique<DrivenServices>(*data, keys);
        data->Map().Connect(file, tree, database);
        data->Map().SetServices(services.get());
        field = std::make_unique<TLcfFieldScene>(draw, TLcfFieldParts{.Map = &data->Map()});
        data->NewGameTransfer = [this](int32_t map, int32_t x, int32_t y) {
            field->RequestTransfer(map, x, y);
            field->PerformTransfer();
        };
        data->NewGame();
        // The opening scene has been seen: its automatic start would hold the player (no
        // interpreter takes it here).
        for (int32_t i = 0; i < database.Switch.Count(); ++i) {
            if (database.Switch.ItemAt(i)->Name == "Opening seen") {
                data->System().SetSwitch(database.Switch.ItemAt(i)->Number, 1);
            }
        }
        data->Map().RefreshPages();
        field->FadedIn = true;
    }
    void TearDown() override { GameFolder = m_oldFolder; }

    void frame()
    {
        ++data->System().FrameCounter;
        field->UpdateField();
        services->triggered = 0;
    }
    void walk(int direction, int tiles)
    {
        TLcfgParty& party = data->Party();
        for (int t = 0; t < tiles; ++t) {
            services->direction = direction;
            frame();
            services->direction = 0;
            for (int i = 0; i < 100 && party.RemainingStep > 0; ++i) {
                frame();
            }
        }
    }
    std::unique_ptr<TVelinBoard> picture()
    {
        auto board = std::make_unique<TVelinBoard>();
        board->SetSize(320, 240);
        field->Draw(*board);
        return board;
    }
    void transfer(int32_t map, int32_t x, int32_t y)
    {
        field->RequestTransfer(map, x, y);
        field->PerformTransfer();
        data->Map().RefreshPages();
    }

    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw{display, clock, keys};
    TLcfDataBase database;
    TLcfMapTree tree;
    TLcfMap file;
    std::unique_ptr<TLcfgSaveData> data;
    std::unique_ptr<DrivenServices> services;
    std::unique_ptr<TLcfFieldScene> field;

private:
    std::string m_oldFolder;
};

// The share of the pixels of band [top, bottom) of `after` that equal those of `before` moved by
// (dx, dy).
double matching(const TVelinBoard& before, const TVelinBoard& after, int dx, int dy, int top, int bottom)
{
    int same = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = std::max(0, dx); x < std::min(320, 320 + dx); ++x) {
            const int fromY = y - dy, fromX = x - dx;
            if (fromY < 0 || fromY >= 240) {
                continue;
            }
            ++all;
            same += before.Row(fromY)[fromX] == after.Row(y)[x] ? 1 : 0;
        }
    }
    return all > 0 ? static_cast<double>(same) / all : 0;
}

} // namespace

TEST_F(DemoField, ANewGameStandsOnTheTreesStartAndWalkingMovesThePictureSixteenPixelsATile)
{
    TLcfgParty& party = data->Party();
    EXPECT_EQ(party.MapId, tree.StartPosition.PartyMap);
    EXPECT_EQ(party.X, tree.StartPosition.PartyX);
    EXPECT_EQ(party.Y, tree.StartPosition.PartyY);
    EXPECT_FALSE(party.SpriteName.empty() && data->Map().Events.Count() == 0);
    const std::unique_ptr<TVelinBoard> before = picture();
    const int32_t startY = party.Y;
    walk(8, 2); // up
    ASSERT_EQ(party.Y, startY - 2);
    const std::unique_ptr<TVelinBoard> after = picture();
    // The top band, away from the hero in the middle: the map came down by 32 pixels.
    const double moved = matching(*before, *after, 0, 32, 40, 100);
    EXPECT_GT(moved, 0.99);
    for (int dy : {0, 16, 48}) {
        EXPECT_LT(matching(*before, *after, 0, dy, 40, 100), moved - 0.02) << dy;
    }
}

TEST_F(DemoField, WallsStopThePlayer)
{
    TLcfgParty& party = data->Party();
    // The town is ringed by trees: from the start walking up long enough ends at them.
    walk(8, 30);
    const int32_t stopped = party.Y;
    EXPECT_GT(stopped, 0);
    walk(8, 3);
    EXPECT_EQ(party.Y, stopped);
}

TEST_F(DemoField, TheBoatBoardsFromTheShore)
{
    TLcfgShip& boat = data->Boat();
    ASSERT_NE(boat.MapId, 0);
    transfer(boat.MapId, boat.X, boat.Y - 1);
    TLcfgParty& party = data->Party();
    ASSERT_EQ(party.MapId, boat.MapId);
    party.Direction = party.Facing = CharacterDirection::Down;
    services->triggered = TMultiInput::Decide;
    frame();
    EXPECT_EQ(party.Boarding, 1);
    for (int i = 0; i < 60 && party.Boarding != 0; ++i) {
        frame();
    }
    EXPECT_EQ(party.Aboard, 1);
    EXPECT_EQ(party.VehicleType, TLcfgShip::kBoat);
    EXPECT_EQ(party.X, boat.X);
    EXPECT_EQ(party.Y, boat.Y);
}

TEST_F(DemoField, TheHoppingBoyOnThePlainsJumpsThereAndBack)
{
    TLcfgShip& boat = data->Boat();
    transfer(boat.MapId, 12, 12);
    TLcfgEventItem* boy = nullptr;
    for (int32_t i = 0; i < data->Map().Events.Count(); ++i) {
        TLcfgEventItem& event = *data->Map().Events.ItemAt(i);
        if (event.Definition() != nullptr && event.Definition()->Name == "Hopping boy") {
            boy = &event;
        }
    }
    ASSERT_NE(boy, nullptr);
    const int32_t home = boy->X;
    int jumpFrames = 0;
    bool wentOver = false, cameBack = false;
    for (int i = 0; i < 600; ++i) {
        frame();
        jumpFrames += boy->Jumping != 0 ? 1 : 0;
        wentOver = wentOver || boy->X == home + 1;
        cameBack = cameBack || (wentOver && boy->X == home && boy->Jumping == 0);
    }
    EXPECT_TRUE(wentOver);
    EXPECT_TRUE(cameBack);
    EXPECT_GT(jumpFrames, 0);
}

// Pictures to look at: WORLD_SHOTS=DIR writes the town at the start and the plains by the boat.
TEST_F(DemoField, PicturesForTheEye)
{
    const char* folder = std::getenv("WORLD_SHOTS");
    if (folder == nullptr) {
        GTEST_SKIP();
    }
    WriteBoardPng(*picture(), std::string(folder) + "/town.png");
    TLcfgShip& boat = data->Boat();
    transfer(boat.MapId, boat.X, boat.Y - 1);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    WriteBoardPng(*picture(), std::string(folder) + "/plains.png");
}

// A random encounter leaves the field with the battle-start sound and the battle music, and
// keeps the map's tune for the battle's end to play again; a face of the last message goes.
TEST_F(DemoField, AnEncounterPlaysTheBattleMusicAndKeepsTheFieldsTune)
{
    TLcfgSystem& system = data->System();
    TLcfMusic field;
    field.Name = "Field";
    system.PlayMusic(field, true);
    system.FaceName = "Faces";
    system.FaceIndex = 3;
    services->BattleStartAudio();
    EXPECT_EQ(system.BattleReturnMusic.Name, "Field");
    EXPECT_EQ(system.CurrentMusic.Name, system.SystemMusic(TLcfSystem::BattleMusic).Name);
    EXPECT_FALSE(system.CurrentMusic.Name.empty());
    EXPECT_EQ(system.CurrentMusic.FadeIn, 0);
    EXPECT_TRUE(system.FaceName.empty());
    EXPECT_EQ(system.FaceIndex, 0);
}

// A transfer to another map with each transition for leaving and arriving ends on that map in
// full sight, the tint, the flash and the pictures of the old map gone; an erased screen stays
// dark through a transfer until a show-screen command, and erasing it again does nothing.
TEST_F(DemoField, TransfersWithEveryTransitionAndTheEraseAndShowCommands)
{
    TLcfFieldScene scene(draw,
                         TLcfFieldParts{.Map = &data->Map(), .Screen = &data->Screen(), .Pictures = &data->Picture()});
    scene.FadedIn = true;
    TLcfgParty& party = data->Party();
    const int32_t town = party.MapId, townX = party.X, townY = party.Y;
    const int32_t plains = data->Boat().MapId;
    ASSERT_NE(town, plains);
    const int visible = scene.ScreenBrightness();
    ASSERT_GT(visible, 0);
    const auto go = [&](bool toPlains) {
        scene.RequestTransfer(toPlains ? plains : town, toPlains ? data->Boat().X : townX,
                              toPlains ? data->Boat().Y - 1 : townY);
        scene.PerformTransfer();
        return toPlains ? plains : town;
    };
    // Every transition kind, and 20: none.
    for (int type = 0; type <= 20; ++type) {
        SCOPED_TRACE(type);
        data->System().SetSystemTransition(TLcfgSystem::Transition::TeleportErase, static_cast<uint8_t>(type));
        data->System().SetSystemTransition(TLcfgSystem::Transition::TeleportShow, static_cast<uint8_t>(type));
        data->Screen().StartTint(0, 0, 0, 100, 0);
        data->Screen().StartFlash(31, 31, 31, 31, 60);
        data->Picture().ShowPicture(1, "Sun", 160, 120, false, 100, 0, false, 100, 100, 100, 100, 0, 0);
        const int32_t arrived = go(type % 2 == 0);
        EXPECT_EQ(party.MapId, arrived);
        EXPECT_EQ(scene.ScreenBrightness(), visible);
        EXPECT_EQ(data->Screen().Colors(), TLcfgScreenColors{});
        EXPECT_FALSE(data->Picture().Picture(1)->Shown());
    }

    TLcfFieldScriptWorld world(scene);
    SetScriptMapWorld(&world);
    TLcfgScripter scripter;
    scripter.StartScript(0, MakeScript({{0, 0}}));
    const auto command = [&](int32_t code, int32_t transition) {
        TLcfEventScriptLine line;
        line.Code = code;
        line.Parameters = TLcfScriptParams{transition};
        ScriptCommands().Find(code)(scripter, scripter.CurrentFrame(), line);
    };
    command(11010, 5);
    EXPECT_EQ(scene.ScreenBrightness(), 0);
    const int32_t arrived = go(party.MapId != plains);
    EXPECT_EQ(party.MapId, arrived);
    EXPECT_EQ(scene.ScreenBrightness(), 0);
    command(11010, 5); // already erased
    EXPECT_EQ(scene.ScreenBrightness(), 0);
    command(11020, -1);
    EXPECT_EQ(scene.ScreenBrightness(), visible);
    SetScriptMapWorld(nullptr);
}
