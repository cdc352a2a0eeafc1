/*
 * Keeps one set of settings values, loaded from the settings file at start, and mirrors them to
 * the main window. FormCreate loads them, checks the names, applies the look and then asks for the
 * free-space check; a rejected name ends that sequence before anything is applied. Afterwards the
 * click and change handlers update the values and, where the main window shows or uses the
 * setting, pass the change on straight away. Closing writes the values back to the same path.
 */
#include "setuptool/core/Form2.h"

#include "setuptool/core/Form1.h"
#include "setuptool/core/Messages.h"
#include "setuptool/core/ToolFolder.h"
#include "setuptool/core/TunecaskError.h"

namespace tunecask {

TForm2::TForm2(TForm1& main) : m_main(main)
{
    // The main window gets a plain pointer, so this object must outlive its use there.
    m_main.AttachSettings(this);
}

std::filesystem::path TForm2::SkinFolder() const
{
    return findNoCase(m_main.ToolFolder(), "Skin");
}

void TForm2::FormCreate()
{
    std::optional<TTunecaskSettings> loaded = loadSettingsFile(settingsFilePath(m_main.ToolFolder()));
    if (!loaded) {
        return; // no file: the window keeps its own look and the free space is checked at the end
    }
    m_values = *loaded;
    try {
        CheckNames();
    } catch (const EUnsafeName& e) {
        // Returning here leaves the main window's delete flag as it was, so a rejected settings
        // file cannot switch on deletion at exit.
        m_main.FailWith({e.what()});
        return;
    }
    applyToMainWindow();
    m_main.SetDeleteAtExit(m_values.DeleteAfter);
    m_main.CheckFreeSpace();
}

// Checks just the names that the current switches put to use: the wave folder is ignored while
// WaveBesideTool is on, the program name while StartGame is off. The first bad name throws, so
// later ones go unreported.
void TForm2::CheckNames() const
{
    const TTunecaskSettings& v = m_values;
    if (v.Skin != TTunecaskSettings::kNone) {
        requirePlainName(v.Skin, "Skin");
    }
    if (!v.WaveBesideTool) {
        requirePlainName(v.WaveFolder, "Waveファイルの出力先");
        // A plain name can still be a symbolic link to somewhere else, where the WAVE files
        // would replace files of the same names.
        if (!isInsideFolder(findNoCase(m_main.ToolFolder(), v.WaveFolder), m_main.ToolFolder())) {
            throw EUnsafeName("設定の「Waveファイルの出力先」の名前「" + v.WaveFolder + "」は" + text::kOutsideFolder);
        }
    }
    if (v.StartGame) {
        requirePlainName(v.GameProgram, "EXE");
    }
    if (v.RestoreName) {
        // An empty name would make the tool folder itself the file to rename.
        if (v.OriginalName.empty() || v.ChangedName.empty()) {
            throw EUnsafeName("設定の「リネーム」のファイル名が空です");
        }
        requirePlainName(v.OriginalName, "元のファイル名");
        requirePlainName(v.ChangedName, "変えたファイル名");
    }
}

void TForm2::applyToMainWindow()
{
    IMainWindow& window = m_main.Window();
    if (m_values.Skin != TTunecaskSettings::kNone) {
        window.SetBackgroundPicture(findNoCase(SkinFolder(), m_values.Skin).string());
    }
    window.SetLabelColor(m_values.FontColor);
    m_main.SetStartButtonCaption(m_values.ButtonCaption);
    window.SetStartButtonColor(m_values.ButtonColor);
    window.SetStartButtonFontColor(m_values.ButtonFontColor);
    window.SetRequiredSpaceText(requiredSpaceLine());
}

std::string TForm2::requiredSpaceLine() const
{
    // The prefix and suffix are for display; the saved value stays the bare text of the edit.
    return std::string(text::kRequiredPrefix) + m_values.RequiredSpace + text::kRequiredSuffix;
}

std::filesystem::path TForm2::FormShow() const
{
    return SkinFolder();
}

void TForm2::FileListBox1Click(const std::string& fileName)
{
    if (!unsafeNameReason(fileName).empty()) {
        return; // the list shows only files of the skin folder; anything else is not ours to load
    }
    m_values.Skin = fileName;
    m_main.Window().SetBackgroundPicture(findNoCase(SkinFolder(), fileName).string());
}

// Tag 3 and unknown tags both give the button text colour, whereas FontButtonClick ignores an
// unknown tag.
TColor TForm2::ButtonColorOfTag(int tag) const
{
    switch (tag) {
    case 1:
        return m_values.FontColor;
    case 2:
        return m_values.ButtonColor;
    default:
        return m_values.ButtonFontColor;
    }
}

void TForm2::FontButtonClick(int tag, std::optional<TColor> chosen)
{
    if (!chosen) {
        return;
    }
    IMainWindow& window = m_main.Window();
    switch (tag) {
    case 1:
        m_values.FontColor = *chosen;
        window.SetLabelColor(*chosen);
        break;
    case 2:
        m_values.ButtonColor = *chosen;
        window.SetStartButtonColor(*chosen);
        break;
    case 3:
        m_values.ButtonFontColor = *chosen;
        window.SetStartButtonFontColor(*chosen);
        break;
    default:
        break;
    }
}

void TForm2::Edit1Change(const std::string& text)
{
    m_values.ButtonCaption = text;
    m_main.SetStartButtonCaption(text);
}

void TForm2::Edit2Change(const std::string& text)
{
    m_values.RequiredSpace = text;
    m_main.Window().SetRequiredSpaceText(requiredSpaceLine());
}

void TForm2::Wave_CheckBoxClick(bool checked)
{
    // While this is on, CheckNames skips WaveFolder, but the folder name itself stays in m_values.
    m_values.WaveBesideTool = checked;
}

void TForm2::EXE_Start_CheckBoxClick(bool checked)
{
    m_values.StartGame = checked;
}

void TForm2::LName_CheckBoxClick(bool checked)
{
    m_values.RestoreName = checked;
}

void TForm2::Delete_CheckBoxClick(bool checked)
{
    m_values.DeleteAfter = checked;
    // The main window holds its own copy of this flag beside the one that gets saved, so both must
    // change together.
    m_main.SetDeleteAtExit(checked);
}

bool TForm2::CuteButton1Click()
{
    return saveSettingsFile(settingsFilePath(m_main.ToolFolder()), m_values);
}

} // namespace tunecask
