/*
 * Shows the game-over picture and waits for a button. Setup is put off until the first Update,
 * which loads the picture and fades in; Draw paints nothing before that.
 */
#include "runtime/scenes/LS_GameOver.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/input/MultiInput.h"
#include "runtime/velin/VelinDraw.h"

TLcfGameOverScene::TLcfGameOverScene(TVelinDraw& draw) : TLcfScene(draw) {}

void TLcfGameOverScene::Initialize()
{
    TLcfScene::Initialize();
    m_setUp = false;
}

void TLcfGameOverScene::prepare()
{
    m_picture.SetSize(kScreenWidth, kScreenHeight);
    const TLcfDataBase& database = *TLcfDataBase::Current();
    // A missing or unreadable picture raises an error here.
    m_picture.LoadFromFile(ResolveAsset(database.System.GameOverPicture, AssetFolder::GameOver, PictureExtensions),
                           RaiseErrors::Yes);
    m_setUp = true;
    FadeIn(1);
}

void TLcfGameOverScene::Update()
{
    if (!m_setUp) {
        prepare();
    }
    if (MultiInput != nullptr && (MultiInput->Triggered() & (TMultiInput::Decide | TMultiInput::Cancel))) {
        FadeOut(1);
        // Clears m_setUp, so the scene loads its picture and fades in again the next time it is
        // updated.
        Initialize();
        Display().RequestReset();
    }
}

void TLcfGameOverScene::Draw(TVelinBoard& board)
{
    if (!m_setUp) {
        return;
    }
    board.FillRect(board.GetBounds(), TVelinRgb{0, 0, 0});
    board.Draw(0, 0, m_picture, m_picture.GetBounds());
}
