/*
 * Declares the game's implementation of the environment interface, so that scenes can depend on
 * TLcfSceneEnvironment and not on the save data or the host. The object keeps no game state
 * itself: its one member is the host reference, and everything else is fetched when a method is
 * called.
 */
#pragma once

#include "runtime/scenes/LS_Environment.h"

class MainLoopHost;

// The scenes' environment of the running game: the state objects of the save data, the scenes
// and the main form of the host.
class TLcfGameEnvironment : public TLcfSceneEnvironment {
public:
    // The host is held by reference and not owned, so it must outlive this object.
    explicit TLcfGameEnvironment(MainLoopHost& host) : m_host(host) {}

    TLcfSystemGraphic& SystemGraphic() override;
    void PlaySystemSound(SystemSound sound) override;
    void PlaySound(const TLcfSound& sound) override;
    uint8_t SceneNumber() const override;
    void SetSceneNumber(uint8_t number) override;
    TLcfMessageSettings MessageSettings() const override;
    TVelinSheet* FaceSheet() override;
    std::optional<int> PlayerScreenY() const override;
    std::string ActorName(int actor) const override;
    int Variable(int number) const override;
    void SetVariable(int number, int value) override;
    int Gold() const override;
    TLcfScene* SceneObject(uint8_t number) override;
    void PlayTitleMusic() override;
    void FadeOutMusic(int milliseconds) override;
    void StopMusic() override;
    void RestartCurrentMusic() override;
    bool ReadSlotSummary(int slot, TLcfSlotSummary& summary) override;
    int LastSaveSlot() const override;
    void SetLastSaveSlot(int slot) override;
    void CountSave() override;
    bool SaveAllowed() const override;
    void SaveSlot(int slot) override;
    void LoadSlot(int slot) override;
    void NewGame() override;
    void RefreshMapPages() override;
    std::vector<std::string> TeleportNames() const override;
    void TeleportParty(int destination) override;
    void RequestShutdown() override;

private:
    MainLoopHost& m_host;
};
