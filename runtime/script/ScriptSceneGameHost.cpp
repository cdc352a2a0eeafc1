/*
 * Passes the scene commands on to the running game's scenes, each found by number through the
 * lookup and cast to the class whose fields take the arguments. A failed cast, null included,
 * means that the scene is missing, and the command then reports that or does nothing. Opening the
 * shop or the name input only fills in the scene's fields; the scene number is not changed here.
 */
#include "runtime/script/ScriptSceneGameHost.h"

#include "runtime/app/MainLoop.h"
#include "runtime/scenes/LS_Field.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/scenes/LS_Name.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/scenes/LS_Shop.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"

void TLcfGameSceneCommandHost::StartBattle(const TLcfBattleRequest& request)
{
    // Kept before the scene checks, so BattleRequest() also returns a request that ended as
    // aborted.
    m_battle = request;
    auto* field = dynamic_cast<TLcfFieldScene*>(m_scenes(SceneNumber::Field));
    // The placeholder of an empty slot is a bare main-loop scene, not one of ours.
    if (field == nullptr || dynamic_cast<TLcfScene*>(m_scenes(SceneNumber::Battle)) == nullptr) {
        // The result is delivered inside this call, so the caller has to be ready for it before
        // StartBattle() returns.
        if (request.Result) {
            request.Result(3);
        }
        return;
    }
    field->StartBattle();
}

bool TLcfGameSceneCommandHost::OpenShop(const TLcfShopRequest& request)
{
    auto* shop = dynamic_cast<TLcfShopScene*>(m_scenes(SceneNumber::Shop));
    if (shop == nullptr) {
        return false;
    }
    shop->Mode = request.Mode;
    shop->MessageSet = request.MessageSet;
    shop->Goods = request.Goods;
    shop->Result = request.Result;
    return true;
}

bool TLcfGameSceneCommandHost::OpenNameInput(int32_t actor, int32_t page, bool showName)
{
    auto* name = dynamic_cast<TLcfNameScene*>(m_scenes(SceneNumber::Name));
    if (name == nullptr) {
        return false;
    }
    name->ActorId = actor;
    name->StartPage = page;
    name->ShowCurrentName = showName;
    return true;
}

void TLcfGameSceneCommandHost::PrepareSaveScreen()
{
    if (auto* save = dynamic_cast<TLcfSaveFileScene*>(m_scenes(SceneNumber::SaveFile))) {
        save->SaveMode = true;
    }
}

void TLcfGameSceneCommandHost::CloseMessage()
{
    if (MessageWindow != nullptr) {
        MessageWindow->Close();
    }
}

void TLcfGameSceneCommandHost::FadeOutCurrentScene(double step)
{
    // Without save data there is no scene number to compare, and the field scene is the one that
    // fades.
    TLcfgSaveData* save = TLcfgSaveData::Current();
    // In battle the battle scene fades, everywhere else the field scene.
    const uint8_t current =
        save != nullptr && save->System().Scene == SceneNumber::Battle ? SceneNumber::Battle : SceneNumber::Field;
    if (auto* scene = dynamic_cast<TLcfScene*>(m_scenes(current))) {
        scene->FadeOut(step);
    }
}
