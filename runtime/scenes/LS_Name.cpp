/*
 * Runs name entry frame by frame: the first Update after Initialize builds the windows and fades
 * in, and later ones update the windows and act on Decide and Cancel. The text being typed lives
 * in the view window; the actor's own name changes only when the finish cell is chosen with text
 * present. m_setUp ties the steps together: it gates Draw, and Update reads it after decide() to
 * learn whether the scene was left. ActorId, StartPage and ShowCurrentName must be filled after
 * Initialize, which resets them, and before the first Update.
 */
#include "runtime/scenes/LS_Name.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"

namespace {

constexpr double kFadeStep = 20;
constexpr int kFaceSize = 48;
// A face index so large that its cell lies outside any picture leaves the face empty.
constexpr int kFarthestFace = 1 << 20;

void play(SystemSound sound)
{
    SceneEnvironment().PlaySystemSound(sound);
}

TLcfgPlayerItem& actor(int32_t id)
{
    return TLcfgSaveData::Current()->Player().Get(id);
}

} // namespace

TLcfNameScene::TLcfNameScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfNameScene::Initialize()
{
    TLcfScene::Initialize();
    m_faceFrame.Close();
    m_view.Close();
    m_input.Close();
    m_face.Clear();
    ActorId = 0;
    StartPage = 0;
    ShowCurrentName = false;
    m_setUp = false;
}

std::string TLcfNameScene::currentName() const
{
    return actor(ActorId).Name();
}

void TLcfNameScene::setUp()
{
    m_setUp = true;
    const TLcfgPlayerItem& named = actor(ActorId);
    m_face.Clear();
    const int index = named.FaceIndex();
    // The sheet holds four faces a row, so index 5 is read from (48, 48). Without a usable name
    // and index the sheet stays empty, and Draw skips it.
    if (!named.FaceName().empty() && index >= 0 && index < kFarthestFace) {
        m_face.SetSize(kFaceSize, kFaceSize);
        m_face.LoadFromFileAt(ResolveAsset(named.FaceName(), AssetFolder::FaceSet, PictureExtensions),
                              TPoint{(index % 4) * kFaceSize, (index / 4) * kFaceSize}, RaiseErrors::No);
        m_face.Transparent = true;
    }
    Screen().Clear();
    m_faceFrame.Setup(32, 8, 64, 64, false);
    m_view.Setup(96, 40, 192, 32, false);
    m_input.Setup(32, 72, 256, 160, false);
    m_view.SetCursorVisible(true);
    // The cursor is put back first because SetPage redraws the grid and may highlight the cell at
    // Cursor.
    m_input.Cursor = 0;
    m_input.SetActive(true);
    m_input.SetPage(StartPage);
    m_view.SetName(ShowCurrentName ? named.Name() : std::string());
    FadeIn(kFadeStep);
}

void TLcfNameScene::Update()
{
    if (!m_setUp) {
        setUp();
        return;
    }
    m_faceFrame.Update();
    m_view.Update();
    m_input.Update();
    const uint16_t triggered = MultiInput != nullptr ? MultiInput->Triggered() : 0;
    if (triggered & TMultiInput::Decide) {
        decide();
        // leave() clears m_setUp through Initialize. Without this return, a Cancel in the same
        // frame would still act on the closed view.
        if (!m_setUp) {
            return; // the scene was left
        }
    }
    if (triggered & TMultiInput::Cancel) {
        play(SystemSound::Cancel);
        m_view.EraseLast();
    }
}

void TLcfNameScene::decide()
{
    const int cell = m_input.Cursor;
    if (cell == TLcfNameInputWindow::kFinishCell) {
        play(SystemSound::Decision);
        if (!m_view.Name().empty()) {
            actor(ActorId).SetName(m_view.Name());
            leave();
        } else {
            // Finishing with nothing typed does not leave: the actor's present name is put back
            // for editing.
            m_view.SetName(currentName());
        }
        return;
    }
    if (cell == TLcfNameInputWindow::kPageCell) {
        play(SystemSound::Decision);
        m_input.SetPage(1 - m_input.Page());
        return;
    }
    const std::string& typed = m_input.CurrentText();
    if (typed.empty()) {
        return;
    }
    // The limit counts bytes: 11 typed bytes and a two-byte character make 13, which is refused
    // with the buzzer.
    if (m_view.Name().size() + typed.size() > TLcfNameViewWindow::kMaxBytes) {
        play(SystemSound::Buzzer);
        return;
    }
    play(SystemSound::Decision);
    m_view.SetName(m_view.Name() + typed);
    if (m_view.Name().size() >= TLcfNameViewWindow::kMaxBytes) {
        // A full name sends the cursor to the finish cell, so the next Decide accepts it.
        m_input.SetCursor(TLcfNameInputWindow::kFinishCell);
        m_input.DrawCell(m_input.Cursor, true);
    }
}

void TLcfNameScene::leave()
{
    FadeOut(kFadeStep);
    Screen().Clear();
    Display().Present();
    // Comes after the fade because it closes the windows; it also resets the arguments, so they
    // must be filled again for the next entry.
    Initialize();
    SceneEnvironment().SetSceneNumber(SceneNumber::Field);
}

void TLcfNameScene::Draw(TVelinBoard& board)
{
    if (!m_setUp) {
        return;
    }
    board.FillRect(board.GetBounds(), SceneEnvironment().SystemGraphic().BackgroundColor());
    m_faceFrame.Draw(board);
    m_view.Draw(board);
    m_input.Draw(board);
    if (m_face.Width() > 0) {
        board.Draw(40, 16, m_face, m_face.GetBounds());
    }
}
