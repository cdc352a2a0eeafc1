/*
 * Builds an event script as a flat list of numbered commands, each stamped with a nesting level.
 * Calls chain and append in order; simple commands add one line, while conditions, choices,
 * battles, shops, inns and loops open a block on a stack. Case calls and end() work on the
 * innermost block, writing the empty line that closes a branch and restoring the level. build()
 * refuses to copy the list out while a block is open.
 */
#include "kit/demo/Script.h"

#include "kit/demo/Text.h"

#include <stdexcept>

namespace demo {

namespace {

// Block headers and ends of the event-script encoding.
constexpr int kEmptyLine = 10;
constexpr int kChoiceCase = 20140;
constexpr int kChoiceEnd = 20141;
constexpr int kIfEnd = 22011;
constexpr int kBattleEnd = 20713;
constexpr int kShopEnd = 20722;
constexpr int kInnEnd = 20732;
constexpr int kLoopEnd = 22210;

} // namespace

// All lines pass through here and take the current m_indent, so callers that close or start a
// branch must set the level first.
Script& Script::add(int code, std::string_view utf8Text, std::vector<int> parameters)
{
    TLcfEventScriptLine line;
    line.Code = code;
    line.Indent = m_indent;
    line.Text = sj(utf8Text);
    line.Parameters.assign(parameters.begin(), parameters.end());
    m_lines.push_back(std::move(line));
    return *this;
}

// The header is written at the outer level, which the block remembers for its later lines. With
// casesFollow the level stays put and hasCase starts false, because the first caseLine() starts a
// body. Otherwise the body begins at once, one level in, and counts as the first case.
Script& Script::open(int code, std::string_view text, std::vector<int> parameters, int endCode, bool casesFollow)
{
    add(code, text, std::move(parameters));
    m_blocks.push_back({m_indent, endCode, !casesFollow, {}});
    if (!casesFollow) {
        ++m_indent;
    }
    return *this;
}

// Ends the branch before it, if there is one, and starts the next. For a block at level 0 the case
// header goes at 0 and its body at 1; the following case first puts an empty line at 1, then its
// own header at 0.
Script& Script::caseLine(int code, std::string_view text, std::vector<int> parameters)
{
    if (m_blocks.empty()) {
        throw std::logic_error("script: a case outside any block");
    }
    Block& block = m_blocks.back();
    if (block.hasCase) {
        // The previous case ends with an empty line one level in.
        m_indent = block.indent + 1;
        add(kEmptyLine, "", {});
    }
    m_indent = block.indent;
    add(code, text, std::move(parameters));
    block.hasCase = true;
    m_indent = block.indent + 1;
    return *this;
}

Script& Script::resultCase(int code)
{
    return caseLine(code, "", {});
}

Script& Script::end()
{
    if (m_blocks.empty()) {
        throw std::logic_error("script: end() without an open block");
    }
    // This is a copy because pop_back() destroys the element. The empty line and the end code are
    // written even when no case was started.
    const Block block = m_blocks.back();
    m_blocks.pop_back();
    m_indent = block.indent + 1;
    add(kEmptyLine, "", {});
    m_indent = block.indent;
    return add(block.endCode, "", {});
}

// Does no block tracking: a header written this way leaves the level unchanged, and end() knows
// nothing of it.
Script& Script::raw(int code, std::string_view text, std::vector<int> parameters)
{
    return add(code, text, std::move(parameters));
}

TLcfEventScriptList Script::build() const
{
    if (!m_blocks.empty()) {
        throw std::logic_error("script: a block is still open");
    }
    TLcfEventScriptList list;
    for (const TLcfEventScriptLine& line : m_lines) {
        list.AddLine(line);
    }
    list.AddLine({});
    return list;
}

// ---- messages and input ----

Script& Script::message(std::initializer_list<std::string_view> lines)
{
    // The first line carries one code and the rest another: three lines give 10110, 20110, 20110.
    // An empty list adds nothing.
    bool first = true;
    for (std::string_view text : lines) {
        add(first ? 10110 : 20110, text, {});
        first = false;
    }
    return *this;
}

Script& Script::face(std::string_view sheet, int index, bool right)
{
    return add(10130, sheet, {index, right ? 1 : 0, 0});
}

Script& Script::noFace()
{
    return add(10130, "", {0, 0, 0});
}

Script& Script::messageStyle(int window, int position, bool avoidHero, bool keepMoving)
{
    return add(10120, "", {window, position, avoidHero ? 1 : 0, keepMoving ? 1 : 0});
}

// Writes the texts joined as "Yes/No" in the header and keeps copies in the block for choice() to
// repeat. The copies are made after open(), which creates the block.
Script& Script::choices(std::initializer_list<std::string_view> texts, int cancel)
{
    std::string joined;
    for (std::string_view t : texts) {
        joined += joined.empty() ? "" : "/";
        joined += t;
    }
    open(10140, joined, {cancel}, kChoiceEnd, true);
    m_blocks.back().choices.assign(texts.begin(), texts.end());
    return *this;
}

// The index counts from 0. The block opened by choices() must be the innermost one, since the
// texts are taken from there.
Script& Script::choice(int index)
{
    // Each case repeats its choice's text; the separate cancel case (4) has none.
    const std::vector<std::string>& texts = m_blocks.back().choices;
    const std::string text =
        index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(index)] : "";
    return caseLine(kChoiceCase, text, {index});
}

Script& Script::numberInput(int digits, int variable)
{
    return add(10150, "", {digits, variable});
}

// ---- game state ----

Script& Script::switches(int id, int operation)
{
    return add(10210, "", {0, id, id, operation});
}

// The enum's numeric value goes straight into the script, so the values of Op are part of the
// encoding; the same holds for Compare and Escape.
Script& Script::variable(int id, Op op, int value)
{
    return add(10220, "", {0, id, id, static_cast<int>(op), 0, value, 0});
}

Script& Script::variableRandom(int id, int low, int high)
{
    return add(10220, "", {0, id, id, 0, 3, low, high});
}

// Setting, starting and stopping share one command and are told apart by the first parameter: 0, 1
// or 2.
Script& Script::timerSet(int seconds)
{
    return add(10230, "", {0, 0, seconds, 0, 0});
}

Script& Script::timerStart(bool shown)
{
    return add(10230, "", {1, 0, 0, shown ? 1 : 0, 0});
}

Script& Script::timerStop()
{
    return add(10230, "", {2, 0, 0, 0, 0});
}

Script& Script::gold(int amount)
{
    // The sign moves into a flag and the amount is written positive: gold(-50) gives 1, 0, 50.
    // item() does the same.
    return add(10310, "", {amount < 0 ? 1 : 0, 0, amount < 0 ? -amount : amount});
}

Script& Script::item(int id, int amount)
{
    return add(10320, "", {amount < 0 ? 1 : 0, 0, id, 0, amount < 0 ? -amount : amount});
}

Script& Script::addMember(int actor)
{
    return add(10330, "", {0, 0, actor});
}

Script& Script::recoverAll()
{
    return add(10490, "", {0, 0});
}

Script& Script::damageParty(int hp)
{
    return add(10460, "", {0, 0, 1, 0, hp, 0});
}

// ---- conditions ----

Script& Script::ifSwitch(int id, bool on)
{
    // The conditions that use 12010 put their kind first: 0 switch, 1 variable, 2 timer, 3 gold, 4
    // item, 6 facing. The switch flag is inverted, 0 for on and 1 for off.
    return open(12010, "", {0, id, on ? 0 : 1}, kIfEnd, false);
}

Script& Script::ifVariable(int id, Compare compare, int value)
{
    return open(12010, "", {1, id, 0, value, static_cast<int>(compare)}, kIfEnd, false);
}

Script& Script::ifVariables(int id, Compare compare, int otherId)
{
    // The third parameter is 1 here and 0 in ifVariable(), marking the next value as a variable's
    // id instead of a number.
    return open(12010, "", {1, id, 1, otherId, static_cast<int>(compare)}, kIfEnd, false);
}

Script& Script::ifGold(int atLeast)
{
    return open(12010, "", {3, atLeast, 0}, kIfEnd, false);
}

Script& Script::ifItem(int id)
{
    return open(12010, "", {4, id, 0}, kIfEnd, false);
}

Script& Script::ifTimerAtMost(int seconds)
{
    return open(12010, "", {2, seconds, 1}, kIfEnd, false);
}

Script& Script::ifFacing(int character, int direction)
{
    return open(12010, "", {6, character, direction}, kIfEnd, false);
}

Script& Script::ifActorCanAct(int actor)
{
    open(13310, "", {2, actor, 0, 0, 0}, 23311, false);
    // This condition has its own else code, which can be set only after open() has pushed the
    // block; without it otherwise() would write the block's default.
    m_blocks.back().elseCode = 23310;
    return *this;
}

// Closes the true branch and starts the false one. ifSwitch(3, true), a one-line message,
// otherwise(), another such message and end() give levels 0, 1, 1, 0, 1, 1, 0, the third and sixth
// lines being the empty ones.
Script& Script::otherwise()
{
    if (m_blocks.empty()) {
        throw std::logic_error("script: otherwise() outside a condition");
    }
    // The true case is the block's body; "otherwise" is its second case.
    m_blocks.back().hasCase = true;
    return caseLine(m_blocks.back().elseCode, "", {});
}

// ---- scenes ----

Script& Script::battle(int troop, Escape escape, bool defeatBranch)
{
    // The level does not go in yet: outcomes are added with resultCase() and the block is closed
    // with end(), as for shop() and inn().
    return open(10710, "", {0, troop, 0, static_cast<int>(escape), defeatBranch ? 1 : 0, 0}, kBattleEnd, true);
}

Script& Script::shop(std::vector<int> goods, int style)
{
    std::vector<int> p = {0, style, 0, 0};
    p.insert(p.end(), goods.begin(), goods.end());
    return open(10720, "", std::move(p), kShopEnd, true);
}

Script& Script::inn(int style, int price)
{
    return open(10730, "", {style, price}, kInnEnd, true);
}

Script& Script::saveScreen()
{
    return add(11910, "", {});
}

Script& Script::gameOver()
{
    return add(12420, "", {});
}

Script& Script::nameInput(int actor)
{
    return add(10740, "", {actor, 0, 1});
}

// ---- map, characters, screen ----

Script& Script::transfer(int map, int x, int y)
{
    return add(10810, "", {map, x, y});
}

Script& Script::vehicleTo(int vehicle, int map, int x, int y)
{
    return add(10850, "", {vehicle, 0, map, x, y});
}

Script& Script::eraseEvent()
{
    return add(12320, "", {});
}

Script& Script::encounterSteps(int steps)
{
    return add(11740, "", {steps});
}

Script& Script::moveRoute(int character, std::vector<int> commands, bool repeat, bool skip)
{
    // The route's commands are appended unchanged after four leading values; waiting for routes
    // takes a separate waitForRoutes().
    std::vector<int> p = {character, 3, repeat ? 1 : 0, skip ? 1 : 0};
    p.insert(p.end(), commands.begin(), commands.end());
    return add(11330, "", std::move(p));
}

Script& Script::waitForRoutes()
{
    return add(11340, "", {});
}

Script& Script::flashCharacter(int character, int r, int g, int b, int strength, int tenths)
{
    return add(11320, "", {character, r, g, b, strength, tenths, 0});
}

Script& Script::eraseScreen(int transition)
{
    return add(11010, "", {transition});
}

Script& Script::showScreen(int transition)
{
    return add(11020, "", {transition});
}

Script& Script::tintScreen(int r, int g, int b, int saturation, int tenths, bool wait)
{
    return add(11030, "", {r, g, b, saturation, tenths, wait ? 1 : 0});
}

Script& Script::flashScreen(int r, int g, int b, int strength, int tenths, bool wait)
{
    return add(11040, "", {r, g, b, strength, tenths, wait ? 1 : 0});
}

Script& Script::shakeScreen(int strength, int speed, int tenths, bool wait)
{
    return add(11050, "", {strength, speed, tenths, wait ? 1 : 0});
}

Script& Script::weather(int kind, int strength)
{
    return add(11070, "", {kind, strength});
}

Script& Script::showPicture(int number, std::string_view name, int x, int y, int zoom, int transparency, int effect,
                            int power)
{
    return add(11110, name, {number, 0, x, y, 0, zoom, transparency, 1, 100, 100, 100, 100, effect, power});
}

Script& Script::movePicture(int number, int x, int y, int zoom, int transparency, int tenths, bool wait)
{
    // The first seven slots match showPicture(); the duration and wait flag come at the end,
    // making 16 values against 14.
    return add(11120, "", {number, 0, x, y, 0, zoom, transparency, 0, 100, 100, 100, 100, 0, 0, tenths, wait ? 1 : 0});
}

Script& Script::erasePicture(int number)
{
    return add(11130, "", {number});
}

Script& Script::showAnimation(int animation, int character, bool wait)
{
    return add(11210, "", {animation, character, wait ? 1 : 0, 0});
}

// ---- sound ----

Script& Script::playMusic(std::string_view name, int volume)
{
    return add(11510, name, {0, volume, 100, 50});
}

Script& Script::fadeOutMusic(int milliseconds)
{
    return add(11520, "", {milliseconds});
}

Script& Script::playSound(std::string_view name, int volume)
{
    // Sounds have no 0 before the volume, unlike music; systemSound() and systemMusic() differ in
    // the same way.
    return add(11550, name, {volume, 100, 50});
}

Script& Script::playMovie(std::string_view name, int x, int y, int width, int height)
{
    return add(11560, name, {0, x, y, width, height});
}

Script& Script::memorizeMusic()
{
    return add(11530, "", {});
}

Script& Script::playMemorizedMusic()
{
    return add(11540, "", {});
}

Script& Script::openMenu()
{
    return add(11950, "", {});
}

Script& Script::allowSaving(bool allowed)
{
    return add(11930, "", {allowed ? 1 : 0});
}

Script& Script::allowMenu(bool allowed)
{
    return add(11960, "", {allowed ? 1 : 0});
}

Script& Script::returnToTitle()
{
    return add(12510, "", {});
}

Script& Script::systemMusic(int slot, std::string_view name, int volume, int tempo)
{
    return add(10660, name, {slot, 0, volume, tempo, 50});
}

Script& Script::systemSound(int slot, std::string_view name, int volume, int tempo)
{
    return add(10670, name, {slot, volume, tempo, 50});
}

Script& Script::systemGraphic(std::string_view name, bool tiled, bool mincho)
{
    return add(10680, name, {tiled ? 1 : 0, mincho ? 1 : 0});
}

Script& Script::transition(int slot, int kind)
{
    return add(10690, "", {slot, kind});
}

// ---- flow ----

Script& Script::wait(int tenths)
{
    return add(11410, "", {tenths});
}

Script& Script::loop()
{
    return open(12210, "", {}, kLoopEnd, false);
}

// Adds just a command inside the loop: the block stays open and still needs end().
Script& Script::breakLoop()
{
    return add(12220, "", {});
}

Script& Script::callCommon(int id)
{
    return add(12330, "", {0, id, 0});
}

Script& Script::comment(std::string_view text)
{
    return add(12410, text, {});
}

} // namespace demo
