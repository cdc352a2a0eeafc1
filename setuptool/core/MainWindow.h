#pragma once

#include <cstdint>
#include <string>

namespace tunecask {

// A colour as the settings file stores it: 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

// What the setup flow and the settings change on the main window, and the few things they ask of
// the program around them. The FLTK window and the console form each implement it.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    virtual void Beep() = 0;
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowInformation(const std::string& text) = 0;
    // Returns true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;

    // kyoku_Label, and whether "後" and "曲です" around it are visible.
    virtual void SetRemainingText(const std::string& text) = 0;
    virtual void SetCountLabelsVisible(bool visible) = 0;
    virtual void SetFreeSpaceText(const std::string& text) = 0;     // Label3
    virtual void SetRequiredSpaceText(const std::string& text) = 0; // Label1
    virtual void SetLabelColor(TColor color) = 0;                   // the five labels
    virtual void SetStartButtonCaption(const std::string& caption) = 0;
    virtual void SetStartButtonEnabled(bool enabled) = 0;
    virtual void SetStartButtonColor(TColor color) = 0;
    virtual void SetStartButtonFontColor(TColor color) = 0;
    virtual void SetProgress(int64_t maximum, int64_t position) = 0;
    // A BMP or JPEG file stretched over the window; returns false when it cannot be shown.
    virtual bool SetBackgroundPicture(const std::string& fileName) = 0;

    // Lets pending window work (redraws, the player's messages) run.
    virtual void ProcessMessages() = 0;
    // Ends the program once the current handler returns.
    virtual void Terminate() = 0;
};

} // namespace tunecask
