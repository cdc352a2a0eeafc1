/*
 * Runs the title from the start-up logos to the chosen command. The first Update after Initialize
 * calls prepare, which shows the logos if they are due, looks for saves, loads the picture and
 * fills the command window; later Updates only run the window and act on Decide. New game and
 * Continue go through leave, which puts the scene back into its unprepared state, so coming back
 * to the title prepares it again, this time without the first-showing effects.
 */
#include "runtime/scenes/LS_Title.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_ProgramResources.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/velin/VelinDraw.h"

#include <algorithm>

namespace {

constexpr int kSlots = 15;

TLcfVocabulary& vocabulary()
{
    return TLcfDataBase::Current()->Vocabulary;
}

} // namespace

TLcfTitleScene::TLcfTitleScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfTitleScene::Initialize()
{
    TLcfScene::Initialize();
    m_setUp = false;
    m_firstShowing = true;
    m_window.Close();
}

void TLcfTitleScene::showLogo(int number)
{
    m_picture.LoadFromXyzResource(programResources(), "LOGO" + std::to_string(number), RaiseErrors::Yes);
    FadeIn(10);
    Display().ResetTiming();
    // These 20 frames cannot be skipped; the 60 that follow end early when Decide is pressed.
    DrawFrames(20);
    for (int i = 0; i < 60; ++i) {
        if (MultiInput != nullptr) {
            MultiInput->Update();
            if (MultiInput->Pressed() & TMultiInput::Decide) {
                break;
            }
        }
        DrawFrame();
    }
    if (MultiInput != nullptr) {
        MultiInput->Flush();
    }
    FadeOut(10);
}

void TLcfTitleScene::prepare()
{
    // Set before the first frame is drawn, because Draw returns at once while it is false and the
    // logos would not appear.
    m_setUp = true;
    m_picture.SetSize(kScreenWidth, kScreenHeight);
    if (m_firstShowing && ShowLogo) {
        DrawFrames(10);
        for (int n = 1; n <= kLogoCount; ++n) {
            showLogo(n);
        }
        ShowLogo = false;
    }

    m_continueEnabled = false;
    // One slot with a save time above 0 is enough to enable Continue.
    for (int slot = 1; slot <= kSlots; ++slot) {
        TLcfSlotSummary summary;
        SceneEnvironment().ReadSlotSummary(slot, summary);
        if (summary.SaveTime > 0) {
            m_continueEnabled = true;
        }
    }

    const TLcfDataBase& database = *TLcfDataBase::Current();
    m_picture.LoadFromFile(ResolveAsset(database.System.TitlePicture, AssetFolder::Title, PictureExtensions),
                           RaiseErrors::Yes);
    if (ShowTitle) {
        SceneEnvironment().PlayTitleMusic();
    }

    const std::string& newGame = vocabulary().Text(TLcfVocabulary::NewGame);
    const std::string& continueGame = vocabulary().Text(TLcfVocabulary::Continue);
    const std::string& quit = vocabulary().Text(TLcfVocabulary::Quit);
    int longest = static_cast<int>(std::max({newGame.size(), continueGame.size(), quit.size()}));
    // Six pixels for each byte of the longest command and a margin of 8 on both sides: 8 bytes
    // give a width of 64, and x = 128 centres it on the 320 pixel screen.
    int width = 6 * longest + 16;
    int x = 160 - width / 2;
    m_window.Columns = 1;
    if (ShowTitle) {
        m_window.Setup(x, 148, width, 64, m_firstShowing);
        if (m_firstShowing) {
            FadeIn(3);
        }
    } else {
        m_window.Setup(x, 88, width, 64, false);
    }
    m_window.DrawText(8, 8, true, 0, newGame);
    // Without a save the command is only drawn in colour 3; the cursor can still choose it, and
    // continueGame then answers with the buzzer.
    m_window.DrawText(8, 24, true, m_continueEnabled ? 0 : 3, continueGame);
    m_window.DrawText(8, 40, true, 0, quit);
    m_window.SetActive(true);
    if (!m_firstShowing) {
        m_window.SetCursor(1);
    }
    FadeIn(20);
}

void TLcfTitleScene::Update()
{
    if (!m_setUp) {
        prepare();
    }
    m_window.Update();
    if (!m_window.IsOpen() || MultiInput == nullptr || !(MultiInput->Triggered() & TMultiInput::Decide)) {
        return;
    }
    switch (m_window.Cursor) {
    case 0:
        newGame();
        break;
    case 1:
        continueGame();
        break;
    case 2:
        shutdown();
        break;
    default:
        break;
    }
}

void TLcfTitleScene::leave()
{
    FadeOut(20);
    Screen().Clear();
    Display().Present();
    // Initialize closes the window and sets m_firstShowing to true, so it has to come after the
    // fade-out, which still shows the title, and before the flag is cleared.
    Initialize();
    m_firstShowing = false;
}

void TLcfTitleScene::newGame()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    LeaveForPlay([this] { leave(); });
    game.SetSceneNumber(SceneNumber::Field);
    game.NewGame();
    if (TLcfScene* field = game.SceneObject(SceneNumber::Field)) {
        field->FadeIn(3);
    } else {
        // With no field scene to fade in, the brightness is set directly, since leave ends with
        // the screen faded out.
        Screen().Brightness = 100;
    }
}

void TLcfTitleScene::continueGame()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    if (!m_continueEnabled) {
        game.PlaySystemSound(SystemSound::Buzzer);
        return;
    }
    game.PlaySystemSound(SystemSound::Decision);
    leave();
    game.SetSceneNumber(SceneNumber::SaveFile);
    if (auto* saveFile = dynamic_cast<TLcfSaveFileScene*>(game.SceneObject(SceneNumber::SaveFile))) {
        saveFile->SaveMode = false;
    }
}

void TLcfTitleScene::shutdown()
{
    TLcfSceneEnvironment& game = SceneEnvironment();
    game.PlaySystemSound(SystemSound::Decision);
    game.FadeOutMusic(400);
    FadeOut(4);
    game.RequestShutdown();
}

void TLcfTitleScene::Draw(TVelinBoard& board)
{
    if (!m_setUp) {
        return;
    }
    board.FillRect(board.GetBounds(), SceneEnvironment().SystemGraphic().BackgroundColor());
    // ShowLogo counts here too, because m_picture holds the logos while they are shown, even when
    // the title picture is turned off.
    if (ShowLogo || ShowTitle) {
        board.Draw(0, 0, m_picture, m_picture.GetBounds());
    }
    m_window.Draw(board);
}
