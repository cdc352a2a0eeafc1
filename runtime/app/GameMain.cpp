#include "runtime/app/GameMain.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameCodePage.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/battle/BattleScene.h"
#include "runtime/battle/BattleTestParty.h"
#include "runtime/battle/Player.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_ScreenMapTargets.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/IniFile.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_Debug.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_FieldScriptWorld.h"
#include "runtime/scenes/LS_GameEnvironment.h"
#include "runtime/scenes/LS_GameOver.h"
#include "runtime/scenes/LS_Menu.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/scenes/LS_Name.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/scenes/LS_Shop.h"
#include "runtime/scenes/LS_Title.h"
#include "runtime/script/ScriptGameServices.h"
#include "runtime/script/ScriptSceneGameHost.h"
#include "runtime/state/GameRandom.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_MapGameServices.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kFrameRate = 60;
constexpr int kMaxLag = 20;
constexpr int kFramesAfterReset = 20;

} // namespace

TFormLcfGameMain::TFormLcfGameMain(PlatformDisplay& display, Clock& clock, KeyState& keys, JoystickSource& joystick,
                                   GameMainOptions options)
    : m_display(display), m_clock(clock), m_keys(keys), m_joystick(joystick), m_options(std::move(options))
{
}

TFormLcfGameMain::~TFormLcfGameMain()
{
    FormDestroy();
    if (VelinDraw == m_draw.get()) {
        VelinDraw = nullptr;
    }
}

void TFormLcfGameMain::FormCreate()
{
    m_draw = std::make_unique<TVelinDraw>(m_display, m_clock, m_keys);
    VelinDraw = m_draw.get();
    m_draw->OnMain = [this] { VelinDrawMain(*m_draw, *this); };
    m_draw->SetFrameRate(kFrameRate);
    m_draw->SetMaxLag(kMaxLag);
    m_draw->SetScreenZoom(true);
    m_draw->SetWindowScale(m_options.windowScale);
    m_draw->SetUseMovie(true);
    m_draw->SetMoviePlayer(m_options.moviePlayer);
    m_draw->SetPacing(m_options.headless ? FramePacing::None : FramePacing::Clock);

    ApplyStartupWords(m_options.words);
    m_draw->SetScreenMode(
        m_options.screenMode.value_or(m_options.words.window ? ScreenMode::Window : ScreenMode::FullScreen));
    // The program lives outside the game folder here: "read-only" means the game folder cannot
    // be written.
    ExeReadOnly = ::access(GameFolder.c_str(), W_OK) != 0;

    std::string title =
        IniFile::Load(FindGameFile(m_options.programName + ".ini")).ReadString("NORVALE_RT", "GameTitle", "Untitled");
    m_draw->SetCaption(title);
    m_draw->Start();
}

void TFormLcfGameMain::FormShow()
{
    m_draw->Present();
    TonvexCreate();
    TonvexInitMidi();
    TonvexInitWave();
    SeedGameRandom(m_options.seed.value_or(m_options.headless ? 1u : static_cast<uint32_t>(std::time(nullptr))));

    m_input = std::make_unique<TMultiInput>(
        m_keys, m_joystick, m_clock, m_options.headless ? TMultiInput::Polling::Manual : TMultiInput::Polling::Thread);
    MultiInput = m_input.get();

    // A missing or broken file ends the program with the loader's open or read error.
    m_mapTree = std::make_unique<TLcfMapTree>();
    m_map = std::make_unique<TLcfMap>();
    // The current map loads its chipset and character sets through these graphics whenever it
    // changes; they look the chipset up in the database current at that time.
    AttachMapGraphics(*m_map);
    m_mapTree->LoadFromFile(FindGameFile(TLcfMapTree::kFileName));
    m_database = std::make_unique<TLcfDataBase>();
    m_database->LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
    // The code page its text is drawn in: the game's setting, else a guess told once.
    ApplyGameCodePage(*m_database);
    // The window opened before the database said how its title is written.
    m_draw->SetCaption(m_draw->Caption());

    // The save data creates every game-state object, reset; they read the database.
    m_saveData = std::make_unique<TLcfgSaveData>();
    m_saveData->ConnectWorld(*m_map, *m_mapTree, *m_database);
    // The windows and scenes reach the game through their environment.
    m_sceneEnvironment = std::make_unique<TLcfGameEnvironment>(*this);
    SetSceneEnvironment(m_sceneEnvironment.get());
    m_messagePool = std::make_unique<TLcfMessagePool>();
    MessagePool = m_messagePool.get();
    m_messageWindow = std::make_unique<TLcfMessageWindow>();
    MessageWindow = m_messageWindow.get();
    // The map state walks on the current map file; the field scene runs it and carries out the
    // new game's first transfer.
    m_mapServices = std::make_unique<GameMapServices>(*m_saveData, m_keys);
    // The interpreters reach the game state, the message window and the input through these.
    m_scriptServices = std::make_unique<GameScriptServices>(*m_saveData, m_keys);
    SetScriptServices(m_scriptServices.get());
    TLcfgMap& mapState = m_saveData->Map();
    mapState.SetServices(m_mapServices.get());
    m_mapServices->SetMessageWindow(m_messageWindow.get());
    m_screenTargets = std::make_unique<TLcfgScreenMapTargets>(mapState);
    m_saveData->Screen().SetTargets(m_screenTargets.get());
    m_saveData->Panorama().SetSource(&mapState);
    // A scene set before the form was shown (tests) keeps its slot.
    if (!m_scenes[SceneNumber::Field]) {
        auto field =
            std::make_unique<TLcfFieldScene>(*m_draw, TLcfFieldParts{.Map = &mapState,
                                                                     .Scripter = &m_saveData->Scripter(),
                                                                     .CommonEvents = &m_saveData->CommonEvent(),
                                                                     .Message = m_messageWindow.get(),
                                                                     .Screen = &m_saveData->Screen(),
                                                                     .Pictures = &m_saveData->Picture(),
                                                                     .Panorama = &m_saveData->Panorama()});
        TLcfFieldScene* fieldScene = field.get();
        m_scriptServices->SetFieldScene(fieldScene);
        m_saveData->NewGameTransfer = [fieldScene](int32_t map, int32_t x, int32_t y) {
            fieldScene->RequestTransfer(map, x, y);
            fieldScene->PerformTransfer();
        };
        // The map, movement and screen commands reach the field through this.
        m_scriptMapWorld = std::make_unique<TLcfFieldScriptWorld>(*fieldScene);
        SetScriptMapWorld(m_scriptMapWorld.get());
        SetScene(SceneNumber::Field, std::move(field));
    }

    // The scenes in scene-number order; a slot filled before (tests) keeps its scene.
    auto create = [this](uint8_t number, auto make) {
        if (!m_scenes[number]) {
            m_scenes[number] = make();
        }
    };
    create(SceneNumber::Menu, [this] { return std::make_unique<TLcfMenuScene>(*m_draw); });
    create(SceneNumber::Battle, [this] { return std::make_unique<TLcfBattleScene>(*m_draw); });
    create(SceneNumber::Shop, [this] { return std::make_unique<TLcfShopScene>(*m_draw); });
    create(SceneNumber::Name, [this] { return std::make_unique<TLcfNameScene>(*m_draw); });
    create(SceneNumber::SaveFile, [this] { return std::make_unique<TLcfSaveFileScene>(*m_draw); });
    create(SceneNumber::Title, [this] { return std::make_unique<TLcfTitleScene>(*m_draw); });
    create(SceneNumber::GameOver, [this] { return std::make_unique<TLcfGameOverScene>(*m_draw); });
    create(SceneNumber::Debug, [this] { return std::make_unique<TLcfDebugScene>(*m_draw); });
    for (auto& scene : m_scenes) {
        if (!scene) {
            scene = std::make_unique<MainLoopScene>();
        }
    }
    m_sceneHost = std::make_unique<TLcfGameSceneCommandHost>([this](uint8_t number) { return Scene(number); });
    SetSceneCommandHost(m_sceneHost.get());
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(Scene(SceneNumber::Battle))) {
        battle->RequestSource = [this]() -> const TLcfBattleRequest& { return m_sceneHost->BattleRequest(); };
        battle->DebugKeyHeld = [this] { return m_keys.isDown(vk::F9); };
    }
}

void TFormLcfGameMain::FormCloseQuery()
{
    if (m_draw) {
        for (int i = 0; i < 2; ++i) {
            m_draw->Board().Clear();
            m_draw->Present();
        }
    }
    TonvexRelease();
}

void TFormLcfGameMain::FormDestroy()
{
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    if (m_sceneHost) {
        SetSceneCommandHost(nullptr);
        m_sceneHost.reset();
    }
    TonvexRelease();
    if (MultiInput == m_input.get()) {
        MultiInput = nullptr;
    }
    m_input.reset();
    m_map.reset();
    m_mapTree.reset();
    m_database.reset();
    // The interpreters' services reach into the save data: gone first.
    SetScriptServices(nullptr);
    m_scriptServices.reset();
    m_saveData.reset();
    if (MessagePool == m_messagePool.get()) {
        MessagePool = nullptr;
    }
    m_messagePool.reset();
    if (MessageWindow == m_messageWindow.get()) {
        MessageWindow = nullptr;
    }
    m_messageWindow.reset();
    for (auto& scene : m_scenes) {
        scene.reset();
    }
    SetScriptMapWorld(nullptr);
    m_scriptMapWorld.reset();
    m_mapServices.reset();
    m_screenTargets.reset();
    SetSceneEnvironment(nullptr);
    m_sceneEnvironment.reset();
}

int TFormLcfGameMain::Run(TVelinFrameObserver* observer)
{
    int code = 0;
    try {
        FormShow();
        m_draw->SetFrameObserver(observer);
        if (observer != nullptr) {
            try {
                observer->FrameEnded(0);
            } catch (const EVelinDrawReset&) {
                // F12 before the first frame: the game is about to reset anyway.
            }
        }
        code = m_draw->Run();
    } catch (...) {
        code = m_draw->HandleException(std::current_exception());
    }
    m_draw->SetFrameObserver(nullptr);
    FormCloseQuery();
    FormDestroy();
    return code;
}

void TFormLcfGameMain::SetScene(uint8_t number, std::unique_ptr<MainLoopScene> scene)
{
    if (number < m_scenes.size()) {
        m_scenes[number] = std::move(scene);
    }
}

MainLoopScene* TFormLcfGameMain::Scene(uint8_t number)
{
    return number < m_scenes.size() ? m_scenes[number].get() : nullptr;
}

void TFormLcfGameMain::UpdateInput()
{
    if (m_input) {
        m_input->Update();
    }
}

void TFormLcfGameMain::CloseMainForm()
{
    m_draw->Terminate();
}

void TFormLcfGameMain::ResetGame()
{
    TonvexStopMusic();
    TonvexStopSound();
    m_draw->Board().Clear();
    m_draw->Board().Brightness = 0;
    m_draw->Present();
    m_saveData->ResetAll();
    m_messagePool->Clear();
    m_messageWindow->Close();
    for (uint8_t n = SceneNumber::Field; n <= SceneNumber::GameOver; ++n) {
        if (MainLoopScene* scene = Scene(n)) {
            scene->Initialize();
        }
    }
    // F12 held through the reset keeps the screen black until it is let go.
    while (m_keys.isDown(vk::F12)) {
        m_draw->WaitFrame();
    }
    for (int i = 0; i < kFramesAfterReset; ++i) {
        m_draw->WaitFrame();
    }
    if (IsBattleTest) {
        SetupBattleTest(*this, m_options.words.troop);
    } else {
        SetCurrentScene(SceneNumber::Title);
    }
}

uint8_t TFormLcfGameMain::CurrentScene() const
{
    // Before the save data exists (the form not shown yet) the game is at its title.
    return m_saveData ? m_saveData->System().Scene : SceneNumber::Title;
}

void TFormLcfGameMain::SetCurrentScene(uint8_t number)
{
    if (m_saveData) {
        m_saveData->System().Scene = number;
    }
}

void TFormLcfGameMain::CountFrame()
{
    if (m_saveData) {
        ++m_saveData->System().FrameCounter;
    }
}

int TFormLcfGameMain::FrameCounter() const
{
    return m_saveData ? m_saveData->System().FrameCounter : 0;
}

std::optional<int> ParseTroopNumber(const std::string& word)
{
    // An optional sign and decimal digits, within 32 bits.
    std::string_view digits = word;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

void SetupBattleTest(TFormLcfGameMain& form, const std::string& troopWord)
{
    form.SetCurrentScene(SceneNumber::Battle);
    std::optional<int> troop = ParseTroopNumber(troopWord);
    if (!troop) {
        throw Exception("無効な敵グループが指定されました。");
    }
    TLcfgSaveData* saveData = TLcfgSaveData::Current();
    if (!saveData || !TLcfDataBase::Current()) {
        return;
    }
    if (auto* battle = dynamic_cast<TLcfBattleScene*>(form.Scene(SceneNumber::Battle))) {
        battle->Troop = *troop;
        battle->Backdrop = TLcfDataBase::Current()->System.BattleTestBackdrop;
        battle->EscapeAllowed = true;
        battle->BattleTest = true;
    }
    TLcfgSaveData& data = *saveData;
    JoinBattleTestParty(data.PartyInfo(), data.Player());
    // The battle music from its start, without a fade-in, and the battle-start sound.
    TLcfMusic music;
    TLcfgSystem::CopyMusic(music, data.System().SystemMusic(TLcfSystem::BattleMusic));
    music.FadeIn = 0;
    data.System().PlayMusic(music, true);
    data.System().PlaySystemSound(TLcfSystem::BattleStartSound);
}
