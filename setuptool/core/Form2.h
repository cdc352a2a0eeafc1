#pragma once

#include "setuptool/core/Settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tunecask {

class TForm1;

// The settings window "Form2": its controls' values are the settings of "Tunecask2.ini", and its
// handlers apply every change to the main window at once.
class TForm2 {
public:
    explicit TForm2(TForm1& main);

    void FormCreate();
    // The folder the skin file list shows.
    std::filesystem::path FormShow() const;
    void FileListBox1Click(const std::string& fileName);
    // tag 1 label colour, 2 button colour, 3 button text colour; chosen is the dialog's colour
    // when it was confirmed.
    void FontButtonClick(int tag, std::optional<TColor> chosen);
    void Edit1Change(const std::string& text);
    void Edit2Change(const std::string& text);
    void Wave_CheckBoxClick(bool checked);
    void EXE_Start_CheckBoxClick(bool checked);
    void LName_CheckBoxClick(bool checked);
    void Delete_CheckBoxClick(bool checked);
    // Close: writes the 14 lines; returns false when the file could not be written.
    bool CuteButton1Click();

    // The edits without handlers of their own write here directly.
    TTunecaskSettings& Values() { return m_values; }
    const TTunecaskSettings& Values() const { return m_values; }
    TColor ButtonColorOfTag(int tag) const;

    bool Wave_EditEnabled() const { return !m_values.WaveBesideTool; }
    bool EXE_Start_EditEnabled() const { return m_values.StartGame; }
    bool NameEditsEnabled() const { return m_values.RestoreName; }

    // Throws EUnsafeName for a name in use that would reach outside the tool folder.
    void CheckNames() const;
    std::filesystem::path SkinFolder() const;

private:
    void applyToMainWindow();
    std::string requiredSpaceLine() const;

    TForm1& m_main;
    TTunecaskSettings m_values;
};

} // namespace tunecask
