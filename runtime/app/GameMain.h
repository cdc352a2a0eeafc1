#pragma once

#include "runtime/app/MainLoop.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/input/MultiInput.h"
#include "runtime/platform/Display.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class Clock;
class JoystickSource;
class TLcfDataBase;
class TLcfMap;
class TLcfMapTree;
class GameMapServices;
class TLcfgScreenMapTargets;
class TLcfFieldScriptWorld;
class GameScriptServices;
class TLcfgSaveData;
class TLcfMessagePool;
class TLcfMessageWindow;
class TLcfSceneEnvironment;
class KeyState;
class MoviePlayer;
class PlatformDisplay;
class TLcfGameSceneCommandHost;
class TVelinDraw;
class TVelinFrameObserver;

// The caption of the start-up message boxes.
inline constexpr const char* kSystemCaption = "NORVALEザルバ2000";

struct GameMainOptions {
    StartupWords words;
    // The program file's own name: its ini file gives the window title.
    std::string programName = "NORVALE_RT";
    // Headless: frames back to back, the input polled once per frame instead of on a thread.
    bool headless = false;
    // What movies are decoded with (none: movies are skipped).
    MoviePlayer* moviePlayer = nullptr;
    // The player's choices: the starting mode (none: word 3 decides) and the zoomed window's scale.
    std::optional<ScreenMode> screenMode;
    int windowScale = 2;
    // The seed of the game's random draws; without one a headless run takes 1, so that the same
    // input plays the same game, and a game in a window the clock.
    std::optional<uint32_t> seed;
};

// The main form: creates the display object and every process-wide singleton in their fixed
// order, runs the game's main function through the display's idle loop, and frees everything in
// its fixed order at the end.
class TFormLcfGameMain : public MainLoopHost {
public:
    TFormLcfGameMain(PlatformDisplay& display, Clock& clock, KeyState& keys, JoystickSource& joystick,
                     GameMainOptions options);
    ~TFormLcfGameMain() override;
    TFormLcfGameMain(const TFormLcfGameMain&) = delete;
    TFormLcfGameMain& operator=(const TFormLcfGameMain&) = delete;

    // The form's handlers, in the order the program calls them.
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void FormDestroy();

    // FormShow, the idle loop until the application ends, FormCloseQuery and FormDestroy.
    // The observer sees frame 0 end once the singletons exist (the harness applies the input of
    // frame 1 then). Returns the exit code (1 after an error, which has been shown).
    int Run(TVelinFrameObserver* observer = nullptr);

    TVelinDraw& Draw() { return *m_draw; }
    TMultiInput* Input() { return m_input.get(); }
    TLcfMapTree* MapTree() { return m_mapTree.get(); }
    TLcfMap* Map() { return m_map.get(); }
    TLcfDataBase* DataBase() { return m_database.get(); }
    // Later scenes take their slots here; an empty slot does nothing.
    void SetScene(uint8_t number, std::unique_ptr<MainLoopScene> scene);

    TLcfgSaveData* SaveData() { return m_saveData.get(); }

    // The scene number and the frame counter of the system state.
    void SetCurrentScene(uint8_t number);
    int FrameCounter() const;

    // MainLoopHost
    void ResetGame() override;
    uint8_t CurrentScene() const override;
    void CountFrame() override;
    void UpdateInput() override;
    MainLoopScene* Scene(uint8_t number) override;
    bool BattleTest() const override { return IsBattleTest; }
    void CloseMainForm() override;

private:
    PlatformDisplay& m_display;
    Clock& m_clock;
    KeyState& m_keys;
    JoystickSource& m_joystick;
    GameMainOptions m_options;

    std::unique_ptr<TVelinDraw> m_draw;
    std::unique_ptr<TMultiInput> m_input;
    std::unique_ptr<TLcfMapTree> m_mapTree;
    std::unique_ptr<TLcfMap> m_map;
    std::unique_ptr<TLcfDataBase> m_database;
    std::unique_ptr<TLcfgSaveData> m_saveData;
    // What the map state asks of the rest of the game.
    std::unique_ptr<GameMapServices> m_mapServices;
    // The characters a map animation plays on.
    std::unique_ptr<TLcfgScreenMapTargets> m_screenTargets;
    // The field as the map and screen commands see it.
    std::unique_ptr<TLcfFieldScriptWorld> m_scriptMapWorld;
    // What the scene commands of scripts open and start.
    std::unique_ptr<TLcfGameSceneCommandHost> m_sceneHost;
    std::unique_ptr<TLcfSceneEnvironment> m_sceneEnvironment;
    std::unique_ptr<TLcfMessagePool> m_messagePool;
    std::unique_ptr<TLcfMessageWindow> m_messageWindow;
    std::unique_ptr<GameScriptServices> m_scriptServices;
    std::array<std::unique_ptr<MainLoopScene>, SceneNumber::Count> m_scenes;
    bool m_destroyed = false;
};

// Puts the game into the battle test: the battle scene with the troop of command-line word 4.
// Raises "無効な敵グループが指定されました。" when the word is not a decimal number.
void SetupBattleTest(TFormLcfGameMain& form, const std::string& troopWord);

// The troop number of a battle test, as the conversion of word 4 reads it (nothing when invalid).
std::optional<int> ParseTroopNumber(const std::string& word);
