#pragma once

#include "setuptool/core/MP3Player.h"
#include "setuptool/core/MainWindow.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tunecask {

class TForm2;

// The setup flow of the main window "Form1": lists the songs of "MP3_File", decodes them one
// by one on the timer, then moves the WAVE files, deletes what was chosen, restores the game's
// program name and starts the game. The window itself (FLTK or the console) is an IMainWindow.
class TForm1 {
public:
    enum class TKey { F1, F12, Other };
    enum class TKeyAction { None, ShowAbout, ShowSettings };

    // Shorter than the Windows tool's 1000 ms, so the next song starts soon after one ends.
    static constexpr int kTimerInterval = 100;

    TForm1(IMainWindow& window, std::filesystem::path toolFolder, std::filesystem::path ownFolder);

    void FormCreate();
    void Button1Click();
    void Timer1Timer();
    void MP3Player1ChangePosition(TMP3Player& player);
    // Returns whether the window may close.
    bool FormCloseQuery();
    void FormDestroy();
    TKeyAction CuteButton1KeyDown(TKey key);
    void CheckFreeSpace();

    TMP3Player MP3Player1;

    IMainWindow& Window() { return m_window; }
    const std::filesystem::path& ToolFolder() const { return m_toolFolder; }
    const std::vector<std::string>& Songs() const { return m_songs; }
    bool TimerEnabled() const { return m_timerEnabled; }
    bool StartButtonEnabled() const { return m_startEnabled; }
    const std::string& StartButtonCaption() const { return m_startCaption; }
    void SetStartButtonCaption(const std::string& caption);
    bool Finished() const { return m_finished; }
    bool Terminated() const { return m_terminated; }
    // 0 after a finished setup without errors, else 1.
    int ExitCode() const { return m_finished && !m_errorShown ? 0 : 1; }
    bool SettingsAvailable() const;

    // Used by the settings window.
    void AttachSettings(TForm2* settings) { m_settings = settings; }
    void SetDeleteAtExit(bool value) { m_deleteAtExit = value; }
    // Shows an error (with a beep) and ends the program.
    void FailWith(const std::vector<std::string>& messages);

private:
    void BuildSongList();
    void DecodeNext();
    void FinishSetup();
    void RemoveOwnFiles();
    bool MoveFileInto(const std::filesystem::path& source, const std::filesystem::path& folder, bool replace);
    void MP3Player1Error(const std::string& message);
    void terminate();
    std::filesystem::path outputFolder() const;

    IMainWindow& m_window;
    TForm2* m_settings = nullptr;
    std::filesystem::path m_toolFolder;
    std::filesystem::path m_ownFolder;
    std::filesystem::path m_songFolder;
    std::vector<std::string> m_songs; // ListBox1
    std::vector<std::string> m_songPaths;
    size_t m_nextSong = 0;
    bool m_error = false;
    bool m_errorShown = false;
    bool m_finished = false;
    bool m_deleteAtExit = false;
    bool m_terminated = false;
    bool m_timerEnabled = false;
    bool m_startEnabled = true;
    std::string m_startCaption;
};

} // namespace tunecask
