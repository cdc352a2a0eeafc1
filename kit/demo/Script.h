#pragma once

#include "runtime/database/LD_EventScript.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

// Character references of the commands.
inline constexpr int kPlayer = 10001;
inline constexpr int kBoat = 10002;
inline constexpr int kAirship = 10004;
inline constexpr int kThisEvent = 10005;

// Builds an event script as a short listing, one call per command:
//
//   Script()
//       .face("Faces", 4).message({"Welcome!", "Care to buy something?"})
//       .choices({"Yes", "No"}, 2)
//           .choice(0).shop({1, 2, 3})
//           .choice(1).message({"Come again."})
//       .end()
//
// Texts are written here in UTF-8 and stored as Shift-JIS. Blocks (choices, conditions, battle,
// shop and inn results, loops) are opened by their command and closed by end(); the builder
// writes the case headers, the empty lines that close each case and the block's end line with
// the indents the interpreter expects.
class Script {
public:
    // Messages and input.
    Script& message(std::initializer_list<std::string_view> lines);
    Script& face(std::string_view sheet, int index, bool right = false);
    Script& noFace();
    Script& messageStyle(int window, int position, bool avoidHero = true, bool keepMoving = false);
    // cancel: 0 ignored, 1 ... 4 answers that choice, 5 a separate cancel case.
    Script& choices(std::initializer_list<std::string_view> texts, int cancel);
    Script& choice(int index);
    Script& numberInput(int digits, int variable);

    // Switches, variables, timer, money, items, party.
    Script& switchOn(int id) { return switches(id, 0); }
    Script& switchOff(int id) { return switches(id, 1); }
    Script& toggleSwitch(int id) { return switches(id, 2); }
    enum class Op { Set = 0, Add = 1, Sub = 2, Mul = 3, Div = 4, Mod = 5 };
    Script& variable(int id, Op op, int value);
    Script& variableRandom(int id, int low, int high);
    Script& timerSet(int seconds);
    Script& timerStart(bool shown = true);
    Script& timerStop();
    Script& gold(int amount);
    Script& item(int id, int amount);
    Script& addMember(int actor);
    Script& recoverAll();
    Script& damageParty(int hp);

    // Conditions; each opens a block with an optional otherwise().
    Script& ifSwitch(int id, bool on = true);
    enum class Compare { Equal = 0, AtLeast = 1, AtMost = 2, Greater = 3, Less = 4, NotEqual = 5 };
    Script& ifVariable(int id, Compare compare, int value);
    Script& ifVariables(int id, Compare compare, int otherId);
    Script& ifGold(int atLeast);
    Script& ifItem(int id);
    Script& ifTimerAtMost(int seconds);
    Script& ifFacing(int character, int direction);
    // Inside a battle: whether an actor can act normally.
    Script& ifActorCanAct(int actor);
    Script& otherwise();

    // Scenes.
    enum class Escape { Forbidden = 0, EndsEvent = 1, Branch = 2 };
    Script& battle(int troop, Escape escape, bool defeatBranch);
    Script& onVictory() { return resultCase(20710); }
    Script& onEscape() { return resultCase(20711); }
    Script& onDefeat() { return resultCase(20712); }
    Script& shop(std::vector<int> goods, int style = 0);
    Script& onDeal() { return resultCase(20720); }
    Script& onNoDeal() { return resultCase(20721); }
    Script& inn(int style, int price);
    Script& onRested() { return resultCase(20730); }
    Script& onNotRested() { return resultCase(20731); }
    Script& saveScreen();
    Script& openMenu();
    Script& allowSaving(bool allowed);
    Script& allowMenu(bool allowed);
    Script& returnToTitle();
    // The game's own choice of system music (slot 0 battle ... 6 game over), system sound (slot
    // 0 cursor ... 11 item use), system graphic and screen transitions (slot 0 ... 5).
    Script& systemMusic(int slot, std::string_view name, int volume = 100, int tempo = 100);
    Script& systemSound(int slot, std::string_view name, int volume = 100, int tempo = 100);
    Script& systemGraphic(std::string_view name, bool tiled = false, bool mincho = false);
    Script& transition(int slot, int kind);
    Script& gameOver();
    Script& nameInput(int actor);

    // The map, the characters and the screen.
    Script& transfer(int map, int x, int y);
    Script& vehicleTo(int vehicle, int map, int x, int y);
    Script& eraseEvent();
    // Steps between random encounters on this map until the party leaves it; 0: none.
    Script& encounterSteps(int steps);
    // Move commands as the route encodes them (codes of the move route: 0 ... 3 step up,
    // right, down, left, 12 ... 15 face, 23 wait ...).
    Script& moveRoute(int character, std::vector<int> commands, bool repeat = false, bool skip = true);
    Script& waitForRoutes();
    Script& flashCharacter(int character, int r, int g, int b, int strength, int tenths);
    Script& eraseScreen(int transition = -1);
    Script& showScreen(int transition = -1);
    Script& tintScreen(int r, int g, int b, int saturation, int tenths, bool wait);
    Script& flashScreen(int r, int g, int b, int strength, int tenths, bool wait);
    Script& shakeScreen(int strength, int speed, int tenths, bool wait);
    Script& weather(int kind, int strength);
    Script& showPicture(int number, std::string_view name, int x, int y, int zoom = 100, int transparency = 0,
                        int effect = 0, int power = 0);
    Script& movePicture(int number, int x, int y, int zoom, int transparency, int tenths, bool wait);
    Script& erasePicture(int number);
    Script& showAnimation(int animation, int character, bool wait);

    // Sound and music.
    Script& playMusic(std::string_view name, int volume = 100);
    Script& fadeOutMusic(int milliseconds);
    Script& playSound(std::string_view name, int volume = 100);
    // A movie of folder "Movie" at a place of the picture, stretched to width × height.
    Script& playMovie(std::string_view name, int x, int y, int width, int height);
    Script& memorizeMusic();
    Script& playMemorizedMusic();

    // Flow.
    Script& wait(int tenths);
    Script& loop();
    Script& breakLoop();
    Script& callCommon(int id);
    Script& comment(std::string_view text);
    // Closes the innermost block.
    Script& end();

    // Any command not covered above.
    Script& raw(int code, std::string_view text, std::vector<int> parameters);

    // The finished lines with the script's end line; throws std::logic_error while a block is
    // still open.
    TLcfEventScriptList build() const;

private:
    struct Block {
        int indent;
        int endCode;
        bool hasCase;
        std::vector<std::string> choices;
        int elseCode = 22010;
    };
    Script& switches(int id, int operation);
    Script& add(int code, std::string_view utf8Text, std::vector<int> parameters);
    Script& open(int code, std::string_view text, std::vector<int> parameters, int endCode, bool casesFollow);
    Script& resultCase(int code);
    Script& caseLine(int code, std::string_view text, std::vector<int> parameters);

    std::vector<TLcfEventScriptLine> m_lines;
    std::vector<Block> m_blocks;
    int m_indent = 0;
};

} // namespace demo
