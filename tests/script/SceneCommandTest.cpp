// The scene commands: system settings, music and sounds (checked through the audio log), movies,
// permissions, the scenes they open and the branches after a battle, a shop and an inn.
#include <gtest/gtest.h>

#include "runtime/app/MainLoop.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/script/ScriptSceneGameHost.h"
#include "runtime/script/ScriptSceneHost.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinBitmap.h"
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinDraw.h"
#include "tests/script/ScriptTestGame.h"
#include "tests/state/StateTestSupport.h"

#include <filesystem>

namespace {

// The interpreter's test game with the message window's inn flag.
struct InnGame : ScriptTestGame {
    bool innPending = false;
    // Starts at -1 so that a question asked with price 0 can be told from no question at all.
    int32_t innPrice = -1;
    int innRests = 0;
    void SetInnQuestion(int32_t price) override
    {
        innPending = true;
        innPrice = price;
    }
    // Only counts. Gold is left alone here, so a change of gold after a stay comes from the
    // interpreter's own calls on the party.
    void RunInnRest() override { ++innRests; }
};

// Records what the commands ask of the scenes and the display.
struct RecordingHost : TLcfSceneCommandHost {
    // Rig's constructor fills this in. StartBattle uses it without a check, as does OpenShop when
    // hasShop is set, so a host built outside a Rig needs it before such a command runs.
    InnGame* game = nullptr;
    std::vector<TLcfBattleRequest> battles;
    std::vector<TLcfShopRequest> shops;
    // Both start false, which makes OpenShop and OpenNameInput refuse. A test sets the flag to act
    // as a host that has the scene.
    bool hasShop = false, hasNameScene = false;
    std::vector<std::vector<int32_t>> names;
    int savePrepared = 0, messageClosed = 0, resets = 0, inputUpdates = 0;
    std::vector<double> fades;
    struct MovieCall {
        std::string path;
        int32_t x, y, width, height;
    };
    std::vector<MovieCall> movies;
    // Runs inside PlayMovie after the call has been recorded, so a function that throws still
    // leaves its entry in `movies`.
    std::function<void()> duringMovie;
    std::string terrain = "Meadow";

    RecordingHost() { SetSceneCommandHost(this); }
    // Passes null whichever host was set last, so two hosts should not be alive at the same time.
    ~RecordingHost() override { SetSceneCommandHost(nullptr); }

    void StartBattle(const TLcfBattleRequest& request) override
    {
        // A copy is kept because the test calls the request's Result later, when the interpreter's
        // frame is already over.
        battles.push_back(request);
        game->scene = SceneNumber::Battle; // as the field scene's battle start does
    }
    std::string TerrainBackdrop() const override { return terrain; }
    bool OpenShop(const TLcfShopRequest& request) override
    {
        // Recorded before the answer is given, so a refused shop still shows up in `shops`.
        shops.push_back(request);
        if (hasShop) {
            game->scene = SceneNumber::Shop; // the scene change stops the interpreter's frame
        }
        return hasShop;
    }
    bool OpenNameInput(int32_t actor, int32_t page, bool showName) override
    {
        // The flag becomes 1 or 0 so that a whole call can be compared as one row of numbers.
        names.push_back({actor, page, showName ? 1 : 0});
        return hasNameScene;
    }
    void PrepareSaveScreen() override { ++savePrepared; }
    void CloseMessage() override { ++messageClosed; }
    void FadeOutCurrentScene(double step) override { fades.push_back(step); }
    void PlayMovie(const std::string& path, int32_t x, int32_t y, int32_t w, int32_t h) override
    {
        movies.push_back({path, x, y, w, h});
        // Calling an empty std::function throws std::bad_function_call, and most tests leave this
        // one unset.
        if (duringMovie) {
            duringMovie();
        }
    }
    void RequestReset() override { ++resets; }
    void UpdateInput() override { ++inputUpdates; }
};

// A game folder, the interpreter's test game, the save data (with its system state) and the audio
// log, in that order.
struct Rig {
    // Must stay ahead of `audio`, which is built from it. Members are destroyed in reverse order,
    // so the host is uninstalled first, while the game it points to still exists.
    statetest::GameRig folder;
    InnGame game;
    TLcfgSaveData save;
    statetest::AudioLog audio{folder.folder};
    RecordingHost host;

    Rig() { host.game = &game; }
    TLcfgSystem& system() { return save.System(); }
    // Creates missing parent folders, writes the bytes and then clears the shared file finder, so
    // that lookups after this call start afresh and see the new file. Call it before the command
    // that names the asset.
    void writeAsset(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = folder.folder.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        testsupport::writeFileText(path, bytes);
        FileFinder::Shared().clear();
    }
};

// Runs lines as the map interpreter does in one frame.
void run(TLcfgScripter& scripter, const std::vector<ScriptLineRow>& lines)
{
    // The script goes on until it ends or has to wait for a battle, a shop or a message. A test
    // that goes past such a wait keeps its scripter and calls RunMapFrame on it again.
    scripter.StartScript(0, MakeScript(lines));
    scripter.RunMapFrame();
}

// The scripter is gone when this returns, so it suits commands whose effect lands in the system
// state, the host or the audio log. Anything that waits for an answer needs `run` with a scripter
// owned by the test.
void runLine(ScriptLineRow line)
{
    TLcfgScripter scripter;
    run(scripter, {std::move(line)});
}

} // namespace

// In each kind of setting the first number picks the slot. The numbers just outside the range are
// sent after the valid ones, so the later checks would also notice a store that clamps instead of
// ignoring.
TEST(SceneCommands, SystemSettingsStoreTheirSlotAndIgnoreOthers)
{
    Rig rig;
    TLcfgSystem& s = rig.system();
    // After slot 0 come fade-in 300, volume 90, tempo 110 and balance 40, in the order in which
    // the check below lists them.
    runLine({10660, 0, {0, 300, 90, 110, 40}, "Fight"});
    runLine({10660, 0, {6, 0, 80, 100, 50}, "Lost"});
    // If 7 were clamped to 6, "Nowhere" would replace "Lost"; if -1 were clamped to 0, it would
    // replace "Fight". Both names are read only after these lines have run.
    runLine({10660, 0, {7, 0, 80, 100, 50}, "Nowhere"});
    runLine({10660, 0, {-1, 0, 80, 100, 50}, "Nowhere"});
    const TLcfMusic& battle = s.SystemMusic(TLcfSystem::BattleMusic);
    EXPECT_EQ(battle.Name, "Fight");
    EXPECT_EQ(std::vector<int32_t>({battle.FadeIn, battle.Volume, battle.Tempo, battle.Balance}),
              std::vector<int32_t>({300, 90, 110, 40}));
    EXPECT_EQ(s.SystemMusic(TLcfSystem::GameOverMusic).Name, "Lost");
    EXPECT_NE(s.SystemMusic(TLcfSystem::TitleMusic).Name, "Nowhere");

    runLine({10670, 0, {3, 70, 120, 30}, "Bonk"});
    runLine({10670, 0, {11, 100, 100, 50}, "Gulp"});
    // Slot 12 is one past the last one used. Clamped to 11 it would overwrite "Gulp".
    runLine({10670, 0, {12, 100, 100, 50}, "Nowhere"});
    EXPECT_EQ(s.SystemSound(TLcfSystem::BuzzerSound).Name, "Bonk");
    EXPECT_EQ(s.SystemSound(TLcfSystem::BuzzerSound).Volume, 70);
    EXPECT_EQ(s.SystemSound(TLcfSystem::ItemUseSound).Name, "Gulp");

    runLine({10690, 0, {2, 7}});
    runLine({10690, 0, {5, 12}});
    // Clamped to 5, this would turn the 12 expected for BattleEndShow into 3.
    runLine({10690, 0, {6, 3}});
    EXPECT_EQ(s.SystemTransition(TLcfSystem::BattleStartErase), 7);
    EXPECT_EQ(s.SystemTransition(TLcfSystem::BattleEndShow), 12);

    // A real 160 by 80 bitmap with 8 bits per pixel is put into the System folder first, so that
    // command 10680 has a file to find under the name it is given.
    const std::vector<uint8_t> picture = SaveBmpToBytes(TVelinBitmap(160, 80, TPixelFormat::pf8bit));
    rig.writeAsset("System/Frame2.bmp", std::string(picture.begin(), picture.end()));
    runLine({10680, 0, {1, 1}, "Frame2"});
    EXPECT_EQ(s.SystemGraphicName(), "Frame2");
    EXPECT_EQ(s.SystemGraphicBackground(), 1);
    EXPECT_EQ(s.SystemGraphicFont(), 1);
}

// One script takes the music through a full round: Town starts, 11530 memorises it, Battle
// replaces it, 11540 brings Town back and 11520 fades it out. The whole log is compared, so an
// extra or reordered audio call fails too.
TEST(SceneCommands, MusicIsPlayedFadedMemorisedAndPlayedBack)
{
    Rig rig;
    // Empties the log of whatever the set-up wrote, since the comparison below covers every entry.
    rig.audio.Take();
    TLcfgScripter scripter;
    run(scripter, {
                      {11510, 0, {500, 80, 100, 50}, "Town"},
                      {11530, 0, {}},
                      {11510, 0, {0, 100, 120, 30}, "Battle"},
                      {11540, 0, {}},
                      {11520, 0, {1500}},
                  });
    const std::vector<std::string> log = rig.audio.Take();
    const std::string town = TLcfgSystem::MusicPath("Town"), battle = TLcfgSystem::MusicPath("Battle");
    EXPECT_EQ(log, (std::vector<std::string>{
                       "TonvexPlayMusic \"" + town + "\"",
                       "TonvexFadeInMusic 500",
                       "TonvexSetMusicVolume 80",
                       "TonvexSetMusicSpeed 100",
                       "TonvexSetMusicPanpot 50",
                       "TonvexPlayMusic \"" + battle + "\"",
                       "TonvexFadeInMusic 0",
                       "TonvexSetMusicVolume 100",
                       "TonvexSetMusicSpeed 120",
                       "TonvexSetMusicPanpot 30",
                       // The memorised music comes back without its fade-in.
                       "TonvexPlayMusic \"" + town + "\"",
                       "TonvexFadeInMusic 0",
                       "TonvexSetMusicVolume 80",
                       "TonvexSetMusicSpeed 100",
                       "TonvexSetMusicPanpot 50",
                       "TonvexFadeOutMusic 1500",
                   }));
    // The fade-in of 500 given to Town is gone from the memorised copy, which is why the second
    // start logs a fade-in of 0.
    EXPECT_EQ(rig.system().MemorisedMusic.FadeIn, 0);
    EXPECT_EQ(rig.system().CurrentMusic.Name, "Town");
    // A fade-out sets this mark but leaves the current music's name in place, so the name alone
    // does not tell whether music is playing.
    EXPECT_EQ(rig.system().MusicStopped, 1);
}

TEST(SceneCommands, PlaySoundPlaysItsFileAndOffSilencesAllSounds)
{
    Rig rig;
    rig.audio.Take();
    runLine({11550, 0, {90, 110, 20}, "Bell"});
    // The text "(OFF)" is an order and not a file name: all sounds stop and the three numbers go
    // unused.
    runLine({11550, 0, {100, 100, 50}, "(OFF)"});
    EXPECT_EQ(rig.audio.Take(), (std::vector<std::string>{
                                    "TonvexPlaySoundEx \"" + TLcfgSystem::SoundPath("Bell") + "\" 90 110 20",
                                    "TonvexStopSound",
                                }));
}

TEST(SceneCommands, AMovieStopsAWaveMusicAndStartsItAgainAfterwards)
{
    Rig rig;
    rig.writeAsset("Music/Sea.wav", "RIFF\x24\0\0\0WAVEfmt ");
    rig.writeAsset("Movie/Intro.avi", "RIFF....AVI ");
    // The movie command below starts with 1, which makes its next two numbers variable ids: 4 and
    // 5 give the position 16, 24. The size 160 by 120 is taken as written.
    rig.game.variables[4] = 16;
    rig.game.variables[5] = 24;
    TLcfgScripter scripter;
    run(scripter, {{11510, 0, {0, 100, 100, 50}, "Sea"}});
    // Drops the entries from starting the music, so that the next log begins with what the movie
    // command does.
    rig.audio.Take();
    run(scripter, {{11560, 0, {1, 4, 5, 160, 120}, "Intro"}});
    ASSERT_EQ(rig.host.movies.size(), 1u);
    EXPECT_EQ(rig.host.movies[0].path, (rig.folder.folder.path() / "Movie/Intro.avi").string());
    EXPECT_EQ(std::vector<int32_t>(
                  {rig.host.movies[0].x, rig.host.movies[0].y, rig.host.movies[0].width, rig.host.movies[0].height}),
              std::vector<int32_t>({16, 24, 160, 120}));
    EXPECT_EQ(rig.host.inputUpdates, 1);
    const std::vector<std::string> log = rig.audio.Take();
    const std::string sea = TLcfgSystem::MusicPath("Sea");
    // Guards the iterator range of three and the back() below, which would be undefined on a
    // shorter log.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"TonvexFadeOutMusic 0", "TonvexTermWave", "TonvexInitWave"}));
    // Then the four menu sounds are reserved again and the music starts from its beginning.
    EXPECT_NE(std::find(log.begin(), log.end(), "TonvexPlayMusic \"" + sea + "\""), log.end());
    // The balance is the last call of a music start, so finding it at the end shows that nothing
    // is logged after the restart.
    EXPECT_EQ(log.back(), "TonvexSetMusicPanpot 50");
}

// The counterpart of the wave case: the music name now leads to a .mid file, so the movie must
// neither fade the music out nor start it again.
TEST(SceneCommands, AMidiMusicPlaysOnThroughAMovie)
{
    Rig rig;
    rig.writeAsset("Music/Town.mid", "MThd\0\0\0\x06");
    TLcfgScripter scripter;
    run(scripter, {{11510, 0, {0, 100, 100, 50}, "Town"}});
    rig.audio.Take();
    run(scripter, {{11560, 0, {0, 0, 0, 320, 240}, "Intro"}});
    const std::vector<std::string> log = rig.audio.Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "TonvexFadeOutMusic 0"), 0);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("TonvexPlayMusic"); }),
        0);
    // at() throws when no movie was asked for, so this also proves that the movie command reached
    // the host.
    EXPECT_EQ(rig.host.movies.at(0).width, 320);
}

// Two exceptions with different fates: a DirectShow error is swallowed and the script continues,
// while a reset passes through to the caller. In both cases the wave output has to be initialised
// again.
TEST(SceneCommands, AMovieThatCannotPlayIsSkippedAndAResetStillGetsTheWaveOutputBack)
{
    Rig rig;
    rig.host.duringMovie = [] { throw EDirectShowError("DirectShow Error\r(VFW_E_NOT_FOUND)"); };
    TLcfgScripter scripter;
    // The second line turns on switch 7 and serves as the sign that the script got past the failed
    // movie in the same frame.
    run(scripter, {{11560, 0, {0, 0, 0, 320, 240}, "Missing"}, {10210, 0, {0, 7, 7, 0}}});
    // The event goes on after the movie.
    EXPECT_TRUE(rig.game.Switch(7));
    std::vector<std::string> log = rig.audio.Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "TonvexInitWave"), log.end());

    rig.host.duringMovie = [] { throw EVelinDrawReset(); };
    TLcfgScripter again;
    EXPECT_THROW(run(again, {{11560, 0, {0, 0, 0, 320, 240}, "Intro"}}), EVelinDrawReset);
    log = rig.audio.Take();
    const auto term = std::find(log.begin(), log.end(), "TonvexTermWave");
    ASSERT_NE(term, log.end());
    // The search starts at the shutdown, so an initialisation logged before it cannot satisfy the
    // check.
    EXPECT_NE(std::find(term, log.end(), "TonvexInitWave"), log.end());
}

TEST(SceneCommands, PermissionsAndTheScenesWithoutAResult)
{
    Rig rig;
    // No 10660 command runs in this test, so the game over music expected below can come only from
    // the database.
    rig.game.database.System.MusicSettings[TLcfSystem::GameOverMusic].Name = "Lost";
    TLcfgSystem& s = rig.system();
    runLine({11930, 0, {0}});
    runLine({11960, 0, {0}});
    EXPECT_EQ(s.SaveAllowed, 0);
    EXPECT_EQ(s.MenuAllowed, 0);
    runLine({11930, 0, {1}});
    EXPECT_EQ(s.SaveAllowed, 1);

    runLine({11910, 0, {}});
    // Two scene numbers are in play: commands write the one in the system state, while the
    // interpreter asks the test game for its own `scene`. That one is not touched here.
    EXPECT_EQ(s.Scene, SceneNumber::SaveFile);
    EXPECT_EQ(rig.host.savePrepared, 1);
    runLine({11950, 0, {}});
    // The menu permission is still 0 from above, yet the command opens the menu: the permission
    // does not bind the script's own call.
    EXPECT_EQ(s.Scene, SceneNumber::Menu);

    rig.audio.Take();
    runLine({12420, 0, {}});
    EXPECT_EQ(s.Scene, SceneNumber::GameOver);
    // Exactly one fade, with step 3; the save and menu commands before it ask for none.
    EXPECT_EQ(rig.host.fades, std::vector<double>{3});
    const std::vector<std::string> log = rig.audio.Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "TonvexPlayMusic \"" + TLcfgSystem::MusicPath("Lost") + "\"");

    runLine({12510, 0, {}});
    // The reset command silences music and sounds, in this order, and logs nothing else.
    EXPECT_EQ(rig.audio.Take(), (std::vector<std::string>{"TonvexStopMusic", "TonvexStopSound"}));
    EXPECT_EQ(rig.host.resets, 1);
}

TEST(SceneCommands, BattleTakesItsTroopBackdropAndRules)
{
    Rig rig;
    // Used by the second case, whose troop mode 1 reads the troop from variable 8 and so gets 12
    // instead of the 8 in its parameters.
    rig.game.variables[8] = 12;
    const struct {
        std::vector<int32_t> params;
        std::string text, backdropOverride;
        int32_t troop;
        std::string backdrop;
        bool escape, defeat, first;
        uint8_t pending;
    } cases[] = {
        {{0, 5, 0, 0, 0, 0}, "", "", 5, "Meadow", false, false, false, 0},
        {{1, 8, 1, 1, 1, 1}, "Cave", "", 12, "Cave", true, true, true, 1},
        {{2, 8, 0, 2, 0, 0}, "", "Castle", 0, "Castle", true, false, false, 0},
        {{0, 3, 0, 1, 2, 0}, "Ignored", "", 3, "Meadow", true, true, false, 1},
    };
    // The parameters are troop mode, troop, backdrop mode, escape mode, defeat mode and first
    // strike. Case three has troop mode 2 and ends with troop 0. Case four has backdrop mode 0, so
    // its text is ignored and the terrain's Meadow is used. Escape modes 1 and 2 both allow
    // escape, but only mode 1 leaves the pending mark at 1.
    for (const auto& c : cases) {
        // Set in every round, also to empty, because the rig is shared and an earlier "Castle"
        // would otherwise carry over.
        rig.system().BackdropOverride = c.backdropOverride;
        rig.host.battles.clear();
        TLcfgScripter scripter;
        run(scripter, {{10710, 0, c.params, c.text}});
        ASSERT_EQ(rig.host.battles.size(), 1u);
        const TLcfBattleRequest& r = rig.host.battles[0];
        EXPECT_EQ(r.Troop, c.troop);
        EXPECT_EQ(r.Backdrop, c.backdrop);
        EXPECT_EQ(r.EscapeAllowed, c.escape);
        EXPECT_EQ(r.DefeatContinues, c.defeat);
        EXPECT_EQ(r.FirstStrike, c.first);
        EXPECT_EQ(scripter.BattleResultPending, c.pending);
        // The host moved the game to the battle scene. Without this step the next case would begin
        // outside the field.
        rig.game.scene = SceneNumber::Field;
    }
}

namespace {

// A battle with its three cases, each turning on a switch (10 victory, 11 escape, 12 defeat),
// then switch 13 after the block.
std::vector<ScriptLineRow> battleScript(int32_t escapeMode)
{
    // Lines at indent 1 belong to the case line above them, and code 10 closes each branch. The
    // escape mode is the fourth parameter of the battle line; defeat mode is fixed at 1, so a
    // defeat also comes back to the script.
    return {
        {10710, 0, {0, 1, 0, escapeMode, 1, 0}},
        {20710, 0, {}},
        {10210, 1, {0, 10, 10, 0}},
        {10, 1, {}},
        {20711, 0, {}},
        {10210, 1, {0, 11, 11, 0}},
        {10, 1, {}},
        {20712, 0, {}},
        {10210, 1, {0, 12, 12, 0}},
        {10, 1, {}},
        {20713, 0, {}},
        {10210, 0, {0, 13, 13, 0}},
    };
}

} // namespace

// Results 0, 1 and 2 pick victory, escape and defeat, and 3 matches no case, so only the line
// after the block runs. In mode 1 a result of 1 leaves even switch 13 off, while a result of 0
// goes on as usual: the mode ends nothing by itself.
TEST(SceneCommands, TheBattleResultSelectsItsCaseAndAnEscapeInModeOneEndsTheEvent)
{
    const struct {
        int32_t escapeMode;
        int32_t result;
        std::vector<int32_t> switchesOn;
    } cases[] = {
        {2, 0, {10, 13}}, {2, 1, {11, 13}}, {2, 2, {12, 13}}, {2, 3, {13}}, {1, 1, {}}, // escaped: the event ends
        {1, 0, {10, 13}},
    };
    for (const auto& c : cases) {
        // A new rig for each case, since switches left on by the previous one would be counted
        // again.
        Rig rig;
        TLcfgScripter scripter;
        run(scripter, battleScript(c.escapeMode));
        ASSERT_EQ(rig.host.battles.size(), 1u);
        // The battle scene reports when it ends; the field runs the interpreter again.
        rig.host.battles[0].Result(c.result);
        // Comes after the result and before the next frame: the interpreter needs both the answer
        // and the field scene to go on.
        rig.game.scene = SceneNumber::Field;
        scripter.RunMapFrame();
        std::vector<int32_t> on;
        for (int32_t id = 10; id <= 13; ++id) {
            if (rig.game.Switch(id)) {
                // Ids are visited in ascending order, so the list can be compared directly with
                // the expected one.
                on.push_back(id);
            }
        }
        EXPECT_EQ(on, c.switchesOn) << "mode " << c.escapeMode << " result " << c.result;
    }
}

namespace {

std::vector<ScriptLineRow> shopScript()
{
    // Mode 1 and message set 2 come first. The goods begin at the fifth number, giving 4, 7 and 1;
    // the two nines before them are not goods. Code 20720 opens the deal case and 20721 the
    // no-deal case.
    return {
        {10720, 0, {1, 2, 9, 9, 4, 7, 1}},
        {20720, 0, {}},
        {10210, 1, {0, 20, 20, 0}},
        {10, 1, {}},
        {20721, 0, {}},
        {10210, 1, {0, 21, 21, 0}},
        {10, 1, {}},
        {20722, 0, {}},
    };
}

} // namespace

// The first frame must stop at the shop with neither case run. The second frame picks the case:
// result 0 turns on switch 20 and result 1 turns on switch 21.
TEST(SceneCommands, TheShopGetsItsGoodsAndItsResultSelectsTheCase)
{
    for (int32_t result : {0, 1}) {
        Rig rig;
        rig.host.hasShop = true;
        TLcfgScripter scripter;
        scripter.StartScript(0, MakeScript(shopScript()));
        rig.game.scene = SceneNumber::Field;
        scripter.RunMapFrame();
        ASSERT_EQ(rig.host.shops.size(), 1u);
        const TLcfShopRequest& shop = rig.host.shops[0];
        EXPECT_EQ(shop.Mode, 1);
        EXPECT_EQ(shop.MessageSet, 2);
        EXPECT_EQ(shop.Goods, (std::vector<int32_t>{4, 7, 1}));
        EXPECT_EQ(rig.system().Scene, SceneNumber::Shop);
        EXPECT_EQ(rig.host.messageClosed, 1);
        EXPECT_EQ(rig.game.messageMarks, 1);
        // Still off while the shop is open, although its case line comes directly after the
        // command.
        EXPECT_FALSE(rig.game.Switch(20));
        // The shop scene reports and the field runs the interpreter again.
        shop.Result(result);
        rig.game.scene = SceneNumber::Field;
        scripter.RunMapFrame();
        EXPECT_EQ(rig.game.Switch(20), result == 0);
        EXPECT_EQ(rig.game.Switch(21), result == 1);
    }
    // Without a shop scene nothing opens and the no-deal case runs.
    Rig rig;
    // The rigs of the loop are already destroyed, so their destructors cannot uninstall this one.
    // No result is reported here: the refusal alone leads to the no-deal case within the same
    // frame.
    TLcfgScripter scripter;
    run(scripter, shopScript());
    EXPECT_EQ(rig.system().Scene, 0);
    EXPECT_FALSE(rig.game.Switch(20));
    EXPECT_TRUE(rig.game.Switch(21));
}

namespace {

std::vector<ScriptLineRow> innScript(int32_t price)
{
    // The 1 selects the inn's texts, those a test stores under Inns[1]. Code 20730 opens the stay
    // case and 20731 the leave case.
    return {
        {10730, 0, {1, price}},
        {20730, 0, {}},
        {10210, 1, {0, 30, 30, 0}},
        {10, 1, {}},
        {20731, 0, {}},
        {10210, 1, {0, 31, 31, 0}},
        {10, 1, {}},
        {20732, 0, {}},
    };
}

} // namespace

TEST(SceneCommands, AnInnWithoutPriceRestsAtOnce)
{
    Rig rig;
    TLcfgScripter scripter;
    // One frame is enough: with price 0 no window opens, so the script has nothing to wait for and
    // goes straight to the stay case.
    run(scripter, innScript(0));
    EXPECT_EQ(rig.game.innRests, 1);
    EXPECT_TRUE(rig.game.pages.empty());
    EXPECT_TRUE(rig.game.Switch(30));
    EXPECT_FALSE(rig.game.Switch(31));
}

TEST(SceneCommands, TheInnAsksWithItsTextsAndTheStayChoiceIsGreyWhenGoldIsShort)
{
    // One amount on each side of the price of 30: with 10 the stay choice gets colour 3, with 100
    // it gets colour 0. The leave choice has colour 0 both times.
    for (int32_t gold : {10, 100}) {
        Rig rig;
        TLcfVocabularyInn& texts = rig.game.database.Vocabulary.Inns[1];
        texts.Texts = {"One night is", "for", "Sleep well.", "Stay", "Leave"};
        rig.game.database.Vocabulary.Texts[TLcfVocabulary::MoneyUnit] = "G";
        rig.game.gold = gold;
        TLcfgScripter scripter;
        run(scripter, innScript(30));
        ASSERT_EQ(rig.game.pages.size(), 1u);
        ASSERT_EQ(rig.game.pages[0].size(), 4u); // two lines, then the two choices
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows, and the 3 and 0 of the price would become part of it. The line joins the first
        // text, the price, the money unit and the second text.
        EXPECT_EQ(rig.game.pages[0][0], "\\$One night is\x01"
                                        "30Gfor");
        EXPECT_EQ(rig.game.pages[0][1], "Sleep well.");
        EXPECT_EQ(rig.game.choices, (std::vector<std::string>{gold < 30 ? "\\C[3]Stay" : "\\C[0]Stay", "\\C[0]Leave"}));
        EXPECT_EQ(rig.game.cancelValue, 2);
        EXPECT_TRUE(rig.game.innPending);
        EXPECT_EQ(rig.game.innPrice, 30);
        // The script is parked at the question; its answer would arrive through the choice target.
        EXPECT_EQ(scripter.WaitingForMessage, 1);
    }
}

TEST(SceneCommands, StayingAtTheInnPaysAndRestsLeavingDoesNot)
{
    for (int32_t answer : {0, 1}) {
        Rig rig;
        rig.game.gold = 100;
        TLcfgScripter scripter;
        run(scripter, innScript(30));
        // Answers while the window is still open, 0 for stay and 1 for leave. Hiding the window
        // afterwards lets the next frame go on to the case, and staying takes 30 of the 100 gold.
        rig.game.choiceTarget(answer);
        rig.game.windowVisible = false;
        scripter.RunMapFrame();
        EXPECT_EQ(rig.game.innRests, answer == 0 ? 1 : 0);
        EXPECT_EQ(rig.game.gold, answer == 0 ? 70 : 100);
        EXPECT_EQ(rig.game.Switch(30), answer == 0);
        EXPECT_EQ(rig.game.Switch(31), answer == 1);
    }
}

TEST(SceneCommands, NameInputOpensTheNameScene)
{
    Rig rig;
    runLine({10740, 0, {3, 1, 1}});
    EXPECT_EQ(rig.system().Scene, 0); // no name scene: nothing opens
    rig.host.hasNameScene = true;
    runLine({10740, 0, {2, 0, 0}});
    // The refused call is listed as well. The rows hold actor, page and whether the name is shown.
    EXPECT_EQ(rig.host.names, (std::vector<std::vector<int32_t>>{{3, 1, 1}, {2, 0, 0}}));
    EXPECT_EQ(rig.system().Scene, SceneNumber::Name);
    // One close for two commands: the refused one leaves the message window alone.
    EXPECT_EQ(rig.host.messageClosed, 1);
}

// Uses the real host instead of the recording one, with a save scene as the only scene of a
// specific kind.
TEST(GameSceneHost, ABattleWithoutABattleSceneEndsAsAbortedAndTheSaveSceneIsPutIntoSaving)
{
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw(display, clock, keys);
    TLcfSaveFileScene saveScene(draw);
    MainLoopScene placeholder;
    // Every number except the save file's yields the plain placeholder, so the host gets a scene
    // for a battle, but not one that can run it.
    TLcfGameSceneCommandHost host([&](uint8_t number) -> MainLoopScene* {
        return number == SceneNumber::SaveFile ? static_cast<MainLoopScene*>(&saveScene) : &placeholder;
    });
    // Starts at -1, a value none of the battle results use, so an uncalled Result would be
    // noticed.
    int32_t result = -1;
    TLcfBattleRequest request;
    request.Troop = 4;
    request.Result = [&](int32_t value) { result = value; };
    host.StartBattle(request);
    // Reported before StartBattle returns. A script given 3 runs none of its battle cases and
    // continues after the block.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(host.BattleRequest().Troop, 4);

    // Set to false first, so that the true below can come only from PrepareSaveScreen.
    saveScene.SaveMode = false;
    host.PrepareSaveScreen();
    EXPECT_TRUE(saveScene.SaveMode);
    // Nothing to fade or close: no field scene, no message window.
    host.FadeOutCurrentScene(3);
    host.CloseMessage();
}
