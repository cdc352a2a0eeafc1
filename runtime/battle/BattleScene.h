#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/battle/BattleControl.h"
#include "runtime/battle/BattleCourse.h"
#include "runtime/battle/BattleFlow.h"
#include "runtime/battle/BattleStage.h"
#include "runtime/battle/BattleWindows.h"
#include "runtime/battle/Monster.h"
#include "runtime/graphics/GR_AnimationGraphic.h"
#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_ItemWindow.h"
#include "runtime/scenes/LS_SkillWindow.h"
#include "runtime/script/ScriptSceneHost.h"
#include "runtime/script/Scripter.h"

// Scene 2: a turn-based battle of the party against a troop in front of a backdrop. Most steps
// run frame loops of their own inside Update (waits, animations, messages); the end of the
// battle leaves them all with ELcfBattleEnd, which Update catches.
class TLcfBattleScene : public TLcfScene, private TBattleStage, private TBattleControl, private TBattleHost {
public:
    explicit TLcfBattleScene(TVelinDraw& draw);
    ~TLcfBattleScene() override;

    // Set by the starter (the battle command or the battle test) before the scene runs.
    int32_t Troop = 0;
    std::string Backdrop;
    bool EscapeAllowed = false;
    bool DefeatContinues = false;
    bool FirstStrike = false;
    // Where the result goes (0 victory, 1 escape, 2 defeat, 3 aborted); empty for none.
    std::function<void(uint8_t)> ResultCell;
    // The screen was dark when the field started the battle (taken from the field scene at
    // set-up): the field is then not shown again at the end.
    bool ScreenWasDark = false;
    // Set for the battle test: the battle ends the program.
    bool BattleTest = false;

    // Takes the arguments of a battle started by an event or an encounter.
    void SetRequest(const TLcfBattleRequest& request);
    // Where the set-up of a battle that is not the battle test takes its arguments from (the
    // main form's scene host, which keeps the last battle asked for).
    std::function<const TLcfBattleRequest&()> RequestSource;
    // Whether the debug key (F9) is held; in test play holding it opens the debug scene inside
    // the battle. Empty: never.
    std::function<bool()> DebugKeyHeld;

    void Initialize() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    // Ends the battle with the result: writes it into the result cell, cleans up every actor, hides
    // the scene and goes on to the field, the game over or (battle test) the end; raises
    // ELcfBattleEnd.
    [[noreturn]] void EndBattle(BattleResult result) override;

private:
    enum class Phase { PartyCommand, ActorCommand, Execution };
    enum class Chooser { None, Enemy, Ally, Skill, Item };

    // TBattleStage
    void ResetMessages() override;
    void SetLine(int line, const std::string& text) override;
    void ClearLines(int from) override;
    void Wait(int least, int most) override;
    void PlaySound(BattleSound sound) override;
    void PlaySound(const TLcfSound& sound) override;
    void PlayAnimation(int32_t animation, int32_t target) override;
    void WaitForAnimation() override;
    void ShakeScreen(int strength, int speed, int frames) override;
    void ShowMessages(const std::vector<std::string>& lines) override;
    // TBattleControl
    void ChangeBackdrop(const std::string& name) override;
    [[noreturn]] void AbortBattle() override;
    // TBattleHost
    void RunFrame() override;
    void PlayEndMusic(BattleResult result) override;

    TLcfgMonster& troop();
    std::array<TLcfWindow*, 8> windows();
    // The battle interpreter of the save data, which runs the troop's battle pages.
    TLcfgBattleScripter& events();
    std::vector<TLcfgUnitItem*> party() const;
    void setUp();
    // One frame of a blocking loop: input, the battle frame update, draw and wait.
    void frame();
    void frameUpdate();
    // The debug scene's update and draw, frame by frame, until it hands back the scene number.
    void runDebugScene();
    void enterPartyCommand();
    void partyCommandInput();
    void actorCommandInput();
    void nextActor();
    void previousActor();
    void giveActorCommand();
    // The target choice of a skill (or of the skill an item invokes) by its scope.
    void targetBySkill(const TLcfSkillItem& skill);
    void chooseEnemy();
    void chooseAlly();
    // Back from a cancelled target choice: to the skill or item window, else the command.
    void backFromTarget();
    void skillInput(uint16_t keys);
    void itemInput(uint16_t keys);
    void hideCommands();
    void startTurn();
    void escapeAttempt();
    void slideWindows(bool in);
    void onAnimationFrame(const TLcfgMonster::Frame& frame);

    std::unique_ptr<TBattleCourse> m_course;
    TVelinSheet m_backdrop;
    TLcfBattleStatusWindow m_status;
    TLcfBattleCommandWindow m_partyCommand;
    TLcfBattleCommandWindow m_actorCommand;
    TLcfBattleStatusWindow m_allies;
    TLcfBattleMonsterWindow m_enemies;
    TLcfBattleMessageWindow m_messages;
    TLcfSkillWindow m_skills;
    TLcfItemWindow m_items;
    TLcfAnimationGraphic m_animation;

    bool m_started = false;
    Phase m_phase = Phase::PartyCommand;
    Chooser m_chooser = Chooser::None;
    // The window a target choice returns to when cancelled.
    Chooser m_targetFrom = Chooser::None;
    // The item window's place, shared by every actor for the whole battle.
    int m_itemTop = 0;
    int m_itemCursor = 0;
    bool m_partyCommandShown = false;
    int m_actorIndex = -1;
};
