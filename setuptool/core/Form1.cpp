/*
 * Carries a setup from MP3 files to installed WAVE files. The first button press prepares the song
 * paths and enables the timer; each tick that finds the player idle decodes one song. When all are
 * done the button's caption changes, and the next press, or a close request, runs FinishSetup,
 * which moves the results, cleans up and may start the game. Failures go through FailWith, which
 * ends the run. FormDestroy must come last, since it closes the player and depends on whether the
 * setup finished.
 */
#include "setuptool/core/Form1.h"

#include "setuptool/core/Form2.h"
#include "setuptool/core/FreeSpace.h"
#include "setuptool/core/GameLauncher.h"
#include "setuptool/core/Messages.h"
#include "setuptool/core/Settings.h"
#include "setuptool/core/ToolFolder.h"
#include "setuptool/core/TunecaskError.h"

#include <cerrno>
#include <cstdio>

namespace tunecask {

namespace {

// The class library's ChangeFileExt: replaces the extension of the last part of the name.
std::string changeFileExt(const std::string& name, const std::string& extension)
{
    // A dot before the last slash belongs to a folder: "a.b/song" becomes "a.b/song.wav", while
    // "song.mp3" becomes "song.wav".
    size_t dot = name.find_last_of('.');
    size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return name + extension;
    }
    return name.substr(0, dot) + extension;
}

// Removes a file (or a symbolic link, never what it points to); directories are left alone.
bool removeFile(const fs::path& path)
{
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (ec || !(fs::is_regular_file(status) || fs::is_symlink(status))) {
        return false;
    }
    return fs::remove(path, ec);
}

// Used wherever m_settings is not set, so the setup also runs without loaded settings.
const TTunecaskSettings& defaultSettings()
{
    static const TTunecaskSettings kDefaults;
    return kDefaults;
}

} // namespace

TForm1::TForm1(IMainWindow& window, fs::path toolFolder, fs::path ownFolder)
    : m_window(window), m_toolFolder(std::move(toolFolder)), m_ownFolder(std::move(ownFolder)),
      m_startCaption(text::kStartCaption)
{
    // The player reports back through these callbacks, which capture this; the form must therefore
    // stay at its address while the player can call them.
    MP3Player1.ChangePosStep = 1200;
    MP3Player1.OnChangePosition = [this](TMP3Player& player) { MP3Player1ChangePosition(player); };
    MP3Player1.OnError = [this](TMP3Player&, const std::string& message) { MP3Player1Error(message); };
}

void TForm1::FormCreate()
{
    m_finished = false;
    m_songFolder = findNoCase(m_toolFolder, "mp3_file");
    std::error_code ec;
    if (fs::is_directory(m_songFolder, ec)) {
        BuildSongList();
    } else {
        m_window.Beep();
        m_window.ShowMessage(text::kMissingFolder);
    }
    m_window.SetRemainingText(std::to_string(m_songs.size()));
}

void TForm1::BuildSongList()
{
    m_songs = listFilesWithExtension(m_songFolder, ".mp3");
}

// The caption is also state: Button1Click, FormCloseQuery and the windowless loop compare it to
// tell whether decoding is over. Change it only through here, so that the copy and the window
// agree.
void TForm1::SetStartButtonCaption(const std::string& caption)
{
    m_startCaption = caption;
    m_window.SetStartButtonCaption(caption);
}

bool TForm1::SettingsAvailable() const
{
    std::error_code ec;
    return fs::is_regular_file(findNoCase(m_toolFolder, "マニュアル.txt"), ec) &&
           fs::is_regular_file(findPathNoCase(m_toolFolder, "Data/Tunecask.gif"), ec);
}

TForm1::TKeyAction TForm1::CuteButton1KeyDown(TKey key)
{
    if (key == TKey::F12) {
        return TKeyAction::ShowAbout;
    }
    if (key == TKey::F1 && SettingsAvailable()) {
        return TKeyAction::ShowSettings;
    }
    return TKeyAction::None;
}

// Shows the free space in whole megabytes, rounded down, and ends the setup when it is below the
// required number. A required value that does not parse as an integer turns the check off, but the
// free space is still shown.
void TForm1::CheckFreeSpace()
{
    FreeSpace space = queryFreeSpace(m_toolFolder);
    uint64_t megabytes = space.freeBytes / 1024 / 1024;
    m_window.SetFreeSpaceText(space.mountPoint + text::kDriveSuffix + std::to_string(megabytes) +
                              text::kFreeSpaceSuffix);
    const TTunecaskSettings& values = m_settings ? m_settings->Values() : defaultSettings();
    std::optional<long long> required = parseInteger(values.RequiredSpace);
    if (!required) {
        return;
    }
    if (static_cast<long long>(megabytes) < *required) {
        FailWith({text::kNoSpace1, text::kNoSpace2});
    }
}

// One button, two jobs, chosen by the caption: start decoding, or finish the setup. With no songs
// it only reports that and leaves the timer off.
void TForm1::Button1Click()
{
    if (m_songs.empty()) {
        m_window.Beep();
        m_window.ShowMessage(text::kNoSongs);
        return;
    }
    if (m_startCaption == text::kFinishedCaption) {
        FinishSetup();
        return;
    }
    m_songPaths.clear();
    for (const std::string& song : m_songs) {
        m_songPaths.push_back((m_songFolder / song).string());
    }
    m_timerEnabled = true;
}

// Takes one step per idle tick. With 3 songs, m_nextSong 0 decodes the first and shows 3, 1 shows
// 2, 2 shows 1, 3 has no song left and shows 0, and 4 enters the finishing branch.
void TForm1::Timer1Timer()
{
    if (m_error || m_terminated || !m_timerEnabled) {
        return;
    }
    // Both are needed: the next song may start only when the player has stopped decoding and its
    // position is back at 0.
    bool idle = !MP3Player1.IsDecoding() && MP3Player1.Position() == 0;
    if (!idle) {
        return;
    }
    if (m_nextSong > m_songs.size()) {
        // One period after the last step, which showed 0: the setup's decoding part is over.
        m_window.SetRemainingText(text::kFinishedCount);
        m_window.SetCountLabelsVisible(false);
        m_startEnabled = true;
        m_window.SetStartButtonEnabled(true);
        SetStartButtonCaption(text::kFinishedCaption);
        m_timerEnabled = false;
        CheckFreeSpace();
        return;
    }
    DecodeNext();
    // DecodeNext may have ended the setup; the count must then not move on as if the song had been
    // done.
    if (m_terminated) {
        return;
    }
    m_window.SetRemainingText(std::to_string(m_songs.size() - m_nextSong));
    ++m_nextSong;
}

void TForm1::DecodeNext()
{
    // The step after the last song has no path; the player then stays idle and only 0 is shown.
    std::string path = m_nextSong < m_songPaths.size() ? m_songPaths[m_nextSong] : std::string();
    MP3Player1.SetFileName(path);
    try {
        MP3Player1.Open();
    } catch (const ETunecaskError& e) {
        // A song that cannot be read would otherwise be retried forever, or its MP3 deleted
        // without a WAVE file: stop here instead.
        m_error = true;
        FailWith({e.what(), text::kForcedExit});
        return;
    }
    // The WAVE file is written beside its MP3 under the same base name. FinishSetup derives the
    // same name again to find it, so both places must keep using changeFileExt with ".wav".
    try {
        MP3Player1.DecodeToWave(changeFileExt(path, ".wav"));
    } catch (const EFCreateError&) {
        m_error = true;
        FailWith({text::kForcedExit});
        return;
    }
    m_window.ProcessMessages();
}

void TForm1::MP3Player1Error(const std::string& message)
{
    m_error = true;
    FailWith({message, text::kForcedExit});
}

// Real progress disables the start button, and that flag is also what makes FormCloseQuery ask
// before closing. At position 0 the bar is reset, with a range of 100 when the length is not
// known.
void TForm1::MP3Player1ChangePosition(TMP3Player& player)
{
    int64_t length = player.Length();
    int64_t position = player.Position();
    if (length > 0 && position > 0) {
        m_startEnabled = false;
        m_window.SetStartButtonEnabled(false);
        m_window.SetProgress(length, position);
    } else {
        m_window.SetProgress(length > 0 ? length : 100, 0);
    }
}

// The tool folder is used when the settings ask for it or name no folder. The result is not
// checked here; FinishSetup tests that it lies inside the tool folder before using it.
fs::path TForm1::outputFolder() const
{
    const TTunecaskSettings& values = m_settings ? m_settings->Values() : defaultSettings();
    if (values.WaveBesideTool || values.WaveFolder.empty()) {
        return m_toolFolder;
    }
    return findNoCase(m_toolFolder, values.WaveFolder);
}

// The order matters: names are checked before any path is built from them, the rename comes before
// songs are moved, and an MP3 is deleted only after its WAVE file has been moved. Every way out
// terminates the run, but only the last one sets m_finished.
void TForm1::FinishSetup()
{
    const TTunecaskSettings& values = m_settings ? m_settings->Values() : defaultSettings();
    if (m_settings) {
        // The settings window may have changed the names since they were loaded.
        try {
            m_settings->CheckNames();
        } catch (const EUnsafeName& e) {
            FailWith({e.what()});
            return;
        }
    }
    std::error_code ec;
    if (values.RestoreName) {
        fs::path from = findNoCase(m_toolFolder, values.ChangedName);
        fs::path to = findNoCase(m_toolFolder, values.OriginalName);
        m_window.ShowMessage((m_toolFolder / values.ChangedName).string());
        // Unlike rename(2), the Windows call never replaced an existing file: keep that, so the
        // restore cannot destroy a file of the game.
        bool taken = fs::exists(fs::symlink_status(to, ec)) && !fs::equivalent(from, to, ec);
        // A target that exists counts as taken, even a dangling link, since symlink_status does
        // not follow it. The equivalent test lets through the case where both names lead to the
        // same file.
        if (!fs::is_regular_file(from, ec) || taken || std::rename(from.c_str(), to.c_str()) != 0) {
            FailWith({text::kRenameError1, text::kRenameError2});
            return;
        }
    }
    MP3Player1.Close();

    fs::path folder = outputFolder();
    // Tested before create_directory, so no folder is made outside the tool folder.
    if (!isInsideFolder(folder, m_toolFolder)) {
        FailWith({text::kOutsideFolder});
        return;
    }
    // An error here is not reported by itself: without the folder each move below fails, and the
    // songs are listed as not moved.
    if (folder != m_toolFolder && !fs::is_directory(folder, ec)) {
        fs::create_directory(folder, ec);
    }
    // Songs are deleted only where they are the tool folder's own.
    const bool deleteSongs = values.DeleteAfter && isInsideFolder(m_songFolder, m_toolFolder);
    std::vector<std::string> notMoved;
    for (const std::string& song : m_songs) {
        fs::path wave = m_songFolder / changeFileExt(song, ".wav");
        if (!MoveFileInto(wave, folder, true)) {
            notMoved.push_back(wave.filename().string());
            continue; // its MP3 stays, whatever the settings say: it is the only copy of the song
        }
        if (deleteSongs) {
            removeFile(m_songFolder / song);
        }
    }
    if (values.DeleteAfter) {
        fs::path skin = findNoCase(m_toolFolder, "Skin");
        // symlink_status keeps a Skin that is a link from being followed. Only the files and links
        // directly inside are removed; subfolders and Skin itself stay.
        if (fs::is_directory(fs::symlink_status(skin, ec))) {
            for (fs::directory_iterator it(skin, ec), end; !ec && it != end; it.increment(ec)) {
                removeFile(it->path());
            }
        }
        if (deleteSongs) {
            removeFile(findNoCase(m_songFolder, "MP3_MUSiC"));
        }
    }
    // Failures are told once, after every song has been tried, with the names joined as "a.wav,
    // b.wav". m_finished stays false, so FormDestroy keeps the tool's own files.
    if (!notMoved.empty()) {
        std::string names;
        for (const std::string& name : notMoved) {
            names += (names.empty() ? "" : ", ") + name;
        }
        FailWith({text::kMoveError + names, text::kForcedExit});
        return;
    }
    m_window.ShowMessage(text::kSetupComplete);
    if (values.StartGame) {
        m_window.ShowMessage(text::kStartingGame);
        // A game that does not start is reported, yet the setup still counts as finished, because
        // the songs are already in place.
        if (startGame(m_toolFolder, values.GameProgram, m_ownFolder) != StartResult::Started) {
            m_window.Beep();
            m_window.ShowMessage(text::kStartError);
            m_errorShown = true;
        }
    } else {
        m_window.ShowMessage(text::kEnjoy);
    }
    m_finished = true;
    terminate();
}

// Returns true only when the file is at the destination and gone from the source. A source that is
// missing or not a regular file gives false.
bool TForm1::MoveFileInto(const fs::path& source, const fs::path& folder, bool replace)
{
    std::error_code ec;
    fs::path destination = folder / source.filename();
    if (!fs::is_regular_file(source, ec)) {
        return false;
    }
    if (!replace && fs::exists(destination, ec)) {
        return false;
    }
    // rename(2) replaces the destination in one step, so it is never missing in between.
    if (std::rename(source.c_str(), destination.c_str()) == 0) {
        return true;
    }
    // EXDEV means the two folders are on different file systems, where rename cannot work; only
    // then is the file copied. The source is removed only after the copy has succeeded, so a
    // failed copy does not lose it.
    if (errno != EXDEV) {
        return false;
    }
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec);
    return !ec && fs::remove(source, ec);
}

// Returns whether the form may close. After decoding, closing finishes the setup just as the
// button does; while the start button is enabled it ends at once; otherwise the user is asked, and
// a No lets decoding go on.
bool TForm1::FormCloseQuery()
{
    if (m_startCaption == text::kFinishedCaption) {
        FinishSetup();
        return true;
    }
    if (m_startEnabled) {
        terminate();
        return true;
    }
    m_window.Beep();
    if (m_window.AskYesNo(text::kCloseQuestion)) {
        m_window.ShowInformation(text::kCloseYes);
        terminate();
        return true;
    }
    m_window.ShowInformation(text::kCloseNo);
    return false;
}

void TForm1::FormDestroy()
{
    MP3Player1.Close();
    // Both flags are required, so an aborted or failed setup leaves the tool in place to be run
    // again.
    if (m_deleteAtExit && m_finished) {
        RemoveOwnFiles();
    }
}

void TForm1::RemoveOwnFiles()
{
    // What the Windows tool's batch file erased: its program file under its shipped name (the
    // Windows one, or ours when it was put there) and its settings file.
    for (const char* name : {"Tunecask.exe", "Tunecask", "Tunecask2.ini"}) {
        removeFile(findNoCase(m_toolFolder, name));
    }
}

// Shows the messages in order, then ends the run. It returns normally, so callers must return
// right after it or they would carry on with the failed step.
void TForm1::FailWith(const std::vector<std::string>& messages)
{
    m_window.Beep();
    for (const std::string& message : messages) {
        m_window.ShowMessage(message);
    }
    m_errorShown = true;
    terminate();
}

// May be called repeatedly: the timer is turned off each time, but the window is told only once.
void TForm1::terminate()
{
    m_timerEnabled = false;
    if (!m_terminated) {
        m_terminated = true;
        m_window.Terminate();
    }
}

} // namespace tunecask
