/*
 * Turns the calls a battle makes on its stage into short text entries in call order, so a test can
 * compare them with an expected list. Nothing is shown or waited for. Beside that history it keeps
 * the current text of the message lines.
 */
#pragma once

#include <string>
#include <vector>

#include "runtime/battle/BattleStage.h"
#include "runtime/database/LD_Sound.h"

// A stage that writes down what the battle shows: "1:text" for a line, "wait 4 4", "sound 2",
// "animation 7 on 0", "shake 3 5 8", "clear 1", "reset".
class RecordingStage : public TBattleStage {
public:
    // Grows for the life of the stage; ResetMessages adds an entry and erases none.
    std::vector<std::string> Log;
    std::vector<std::string> Lines = std::vector<std::string>(kLines);
    // Off by default, so that expected lists need not name the pauses.
    bool RecordWaits = false;

    void ResetMessages() override
    {
        Log.push_back("reset");
        Lines.assign(kLines, "");
    }
    void SetLine(int line, const std::string& text) override
    {
        // The line must lie in 0 .. kLines - 1, because it indexes Lines unchecked.
        Log.push_back(std::to_string(line) + ":" + text);
        Lines[static_cast<size_t>(line)] = text;
    }
    void ClearLines(int from) override
    {
        // Changes Lines alone and adds nothing to Log; a start at kLines or above does nothing.
        for (int i = from; i < kLines; ++i) {
            Lines[static_cast<size_t>(i)].clear();
        }
    }
    void Wait(int least, int most) override
    {
        if (RecordWaits) {
            Log.push_back("wait " + std::to_string(least) + " " + std::to_string(most));
        }
    }
    void PlaySound(BattleSound sound) override { Log.push_back("sound " + std::to_string(static_cast<int>(sound))); }
    void PlaySound(const TLcfSound& sound) override { Log.push_back("sound " + sound.Name); }
    void PlayAnimation(int32_t animation, int32_t target) override
    {
        Log.push_back("animation " + std::to_string(animation) + " on " + std::to_string(target));
    }
    void WaitForAnimation() override {}
    void ShakeScreen(int strength, int speed, int frames) override
    {
        Log.push_back("shake " + std::to_string(strength) + " " + std::to_string(speed) + " " + std::to_string(frames));
    }
    void ShowMessages(const std::vector<std::string>& lines) override
    {
        for (const std::string& line : lines) {
            Log.push_back("message " + line);
        }
    }
    // The lines shown, without sounds and animations.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const std::string& entry : Log) {
            // A colon as second character marks a line entry, as in "2:text"; this relies on line
            // numbers of one digit.
            if (entry.size() > 1 && entry[1] == ':') {
                shown.push_back(entry);
            }
        }
        return shown;
    }
};
