#pragma once

#include "runtime/script/ScriptSceneHost.h"

#include <functional>

class MainLoopScene;

// The scene host of the running game, over the scenes the main form registered: the field scene
// starts battles, the save/load scene is put into saving mode, the current scene fades out.
// A battle without a battle scene to go to ends at once as aborted, so an event never waits for
// a scene that is not there.
class TLcfGameSceneCommandHost : public TLcfSceneCommandHost {
public:
    using SceneLookup = std::function<MainLoopScene*(uint8_t number)>;
    explicit TLcfGameSceneCommandHost(SceneLookup scenes) : m_scenes(std::move(scenes)) {}

    void StartBattle(const TLcfBattleRequest& request) override;
    bool OpenShop(const TLcfShopRequest& request) override;
    bool OpenNameInput(int32_t actor, int32_t page, bool showName) override;
    void PrepareSaveScreen() override;
    void CloseMessage() override;
    void FadeOutCurrentScene(double step) override;

    // The battle the last battle command asked for (the battle scene's arguments).
    const TLcfBattleRequest& BattleRequest() const { return m_battle; }

private:
    SceneLookup m_scenes;
    TLcfBattleRequest m_battle;
};
