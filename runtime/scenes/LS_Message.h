#pragma once

#include "runtime/scenes/GameWindows.h"
#include "runtime/scenes/LS_GoldWindow.h"

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The queue of message lines that the game posts and the interpreter turns into pages: first in,
// first out.
class TLcfMessagePool {
public:
    int Count() const { return static_cast<int>(m_lines.size()); }
    void Clear() { m_lines.clear(); }
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    // The first line, removed; an empty pool gives an empty line.
    std::string Take();

private:
    std::deque<std::string> m_lines;
};

// A message line as the window takes it in: the actor names (\N[n]) and variables (\V[n])
// put in, a doubled backslash kept doubled, the half space (\_) as the character with code 1;
// every other code is left for the typing.
std::string ExpandMessageLine(const std::string& text, const std::function<std::string(int)>& actorName,
                              const std::function<int(int)>& variable);
// What a reader sees of an expanded line: the codes that only change how it is typed (colour,
// speed, pauses, the key waits, instant typing, the money window) left out and a doubled
// backslash as one. The half space stays the character with code 1.
std::string PlainMessageText(const std::string& expanded);

// The message window of event scripts: up to four lines a page, typed character by character
// with the text's control codes, a face on either side, then a key wait, a choice list or a
// number entry. The interpreter starts a page, adds lines and options, hands over where the
// answer goes, and waits while the window is created and not closing.
//
// The interpreter's waiting reads: IsCreated (visible), IsClosing, OpenedBefore (the page after
// a dismissed one reuses the open window without a new opening animation).
class TLcfMessageWindow : public TLcfWindow {
public:
    static constexpr int kMaxLines = 4;
    static constexpr int kColours = 20;
    static constexpr int kMaxSpeed = 20;

    TLcfMessageWindow();

    // Where a page's window stands: 0 top (y 0), 1 middle (y 80), 2 bottom (y 160).
    int Position = 2;
    // Set by the key-wait code, cleared by Decide or Cancel.
    bool WaitForKey = false;
    // Set by the no-key code: the page closes by itself when typed.
    bool NoKeyAtEnd = false;
    // The window has been open since its last Close.
    bool OpenedBefore = false;

    // A new page: placed by the scene and the system's message options, lines and settings
    // cleared.
    void Start();
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const std::string& Line(int index) const { return m_lines[static_cast<std::size_t>(index)]; }
    // Expands the names, variables, double backslashes and half spaces; ignored on a full page.
    void AddLine(const std::string& text);
    // One option of a choice list after the page's lines.
    void AddChoice(const std::string& text);
    // Opens the money window (field scene only).
    void ShowGold();

    // The choice settings of the page. Cancel value 0: cancelling is not allowed; n > 0: Cancel
    // answers n - 1. The answer (the chosen index, or cancel value - 1) goes to the target; the
    // interpreter passes a function so that the answer finds its frame's branch byte even if the
    // frames have moved since.
    void SetCancelValue(int value) { m_cancelValue = value; }
    int CancelValue() const { return m_cancelValue; }
    void SetChoiceTarget(std::function<void(int)> target) { m_choiceTarget = std::move(target); }
    // With a price set, choosing the first option while the party holds less money plays the
    // buzzer and keeps the choice open (the inn).
    void SetGoldCheck(int price)
    {
        m_goldCheck = true;
        m_price = price;
    }

    // A number entry of that many digits (0: none) after the lines; Decide stores the value in
    // the variable.
    void SetNumberInput(int digits, int variable);
    int Digits() const { return m_digits; }
    int NumberValue() const { return m_value; }

    // Also closes the money window, clears the lines and OpenedBefore.
    void Close() override;
    // Also starts closing the money window; in battle the window closes at once.
    void StartClose() override;
    void Update() override;
    void Draw(TVelinBoard& board) override;

    TLcfGoldWindow& GoldWindow() { return m_gold; }
    // The typing state, for tests and tools.
    int TypingLine() const { return m_lineIndex; }
    int TypingPosition() const { return m_position; }
    int TypingOffset() const { return m_offset; }
    int TextColour() const { return m_colour; }
    int TextSpeed() const { return m_speed; }
    int WaitCounter() const { return m_wait; }
    // All lines typed.
    bool Typed() const { return m_lineIndex >= LineCount(); }

private:
    bool inField() const;
    bool faceLeft() const;
    bool instantWanted() const;
    void nextLine(bool& instant);
    void typeText();
    // Handles the code at the typing position; false when typing stops for this frame.
    bool handleCode(const std::string& line, bool& instant);
    // Types one chunk; returns its bytes.
    int typeChunk(const std::string& line);
    void finishPage();
    void updateEnd();
    void updateNumber();
    void drawNumber();
    void answer(int value);
    int textLeft() const;
    int textLimit() const;

    TLcfGoldWindow m_gold;
    std::vector<std::string> m_lines;
    int m_lineIndex = 0;
    int m_position = 0;
    int m_offset = 0;
    int m_colour = 0;
    int m_speed = 1;
    int m_wait = 0;
    bool m_pageTyped = false;

    int m_cancelValue = 0;
    std::function<void(int)> m_choiceTarget;
    bool m_goldCheck = false;
    int m_price = 0;

    int m_digits = 0;
    int m_value = 0;
    int m_variable = 0;
};

// The one pool and window, created by the main form (null before and after).
inline TLcfMessagePool* MessagePool = nullptr;
inline TLcfMessageWindow* MessageWindow = nullptr;
