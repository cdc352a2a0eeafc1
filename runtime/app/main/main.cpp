// The program entry of NORVALE_RT: the command line, the game folder, the checks for the runtime
// package and the audio library, then the main form on the SDL platform.
#include "runtime/app/AssetLookup.h"
#include "runtime/app/CommandLine.h"
#include "runtime/app/GameMain.h"
#include "runtime/app/HeadlessHarness.h"
#include "runtime/app/InputRecorder.h"
#include "runtime/app/PlayerChoices.h"
#include "runtime/app/Screenshot.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/FileFinder.h"
#include "runtime/platform/IniFile.h"
#include "runtime/platform/Joystick.h"
#include "runtime/platform/KeyState.h"
#include "runtime/platform/MessageBox.h"
#include "runtime/platform/SettingsStore.h"
#include "runtime/platform/UserFolders.h"
#include "runtime/platform/UserSettings.h"
#include "runtime/platform/movie/FfmpegMovie.h"
#include "runtime/platform/sdl/SdlDisplay.h"
#include "runtime/platform/sdl/SdlGamepads.h"
#include "runtime/platform/sdl/SdlVirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

int usageError(const std::string& message)
{
    std::fprintf(stderr, "NORVALE_RT: %s\n", message.c_str());
    return 2;
}

std::string folderWithDelimiter(const fs::path& path)
{
    std::string s = path.string();
    if (s.empty() || s.back() != '/') {
        s += '/';
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        return usageError(parsed.error);
    }
    const CommandLine& cl = parsed.commandLine;
    if (cl.help) {
        std::fputs(CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("%s\n", ProgramVersion().c_str());
        return 0;
    }
    std::vector<InputEvent> input;
    if (cl.inputFile) {
        std::ifstream in(*cl.inputFile, std::ios::binary);
        if (!in) {
            return usageError("cannot read the input script " + *cl.inputFile);
        }
        std::stringstream text;
        text << in.rdbuf();
        InputScriptResult script = ParseInputScript(text.str());
        if (!script.error.empty()) {
            return usageError(script.error);
        }
        input = std::move(script.events);
    }

    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    std::string programFolder = ec ? std::string() : folderWithDelimiter(program.parent_path());
    std::string programName = ec ? std::string("NORVALE_RT") : program.filename().string();
    std::string folder = ChooseGameFolder(cl.game, programFolder, folderWithDelimiter(fs::current_path(ec)));
    if (!fs::is_directory(folder, ec)) {
        return usageError("the game folder " + folder + " does not exist");
    }
    folder = folderWithDelimiter(fs::absolute(folder, ec));

    if (cl.headless) {
        // No window and no sound device: no video system at all, SDL's dummy audio driver, and the
        // audio library's null output unless the caller chose one (a test recording to a wave file).
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("TONVEX_OUTPUT", "null", 0);
        // The audio library's clock moves with the frames (below), not with the real clock, so
        // a tune ends (the inn's rest, for one) at the same frame on every run of a replay.
        setenv("TONVEX_CLOCK", "manual", 0);
    } else {
        installSdlMessageBoxes();
    }

    if (!cl.game && !FileFinder::Shared().find(folder, {"NORVALE_RT.ldb"}, FileFinder::Kind::File)) {
        // Started from a menu or a shell outside any game: say where to point it.
        std::string demo;
        for (const char* candidate : {"../share/norvale/demo/", "../demo/"}) {
            if (demo.empty() && !programFolder.empty() && fs::is_directory(programFolder + candidate, ec)) {
                demo = folderWithDelimiter(fs::weakly_canonical(programFolder + candidate, ec));
            }
        }
        ShowMessageBox("Norvale", NoGameMessage(folder, demo));
        return 1;
    }

    SetGameFolder(folder);
    FileFinder::Shared().clear();
    SettingsStore::Shared();
    std::string settingsPath = UserSettingsPath();
    UserSettingsResult settings = ParseUserSettings(IniFile::Load(settingsPath));
    for (const std::string& problem : settings.problems) {
        std::fprintf(stderr, "NORVALE_RT: %s: %s; the default is kept\n", settingsPath.c_str(), problem.c_str());
    }
    if (!FullPackage() && RuntimePackagePath().empty()) {
        ShowMessageBox(kSystemCaption, "NORVALEザルバ2000のランタイムパッケージがセットアップされていません。");
        return 1;
    }
    // The player's audio choices reach the audio library as its own settings (an explicit
    // environment variable still wins).
    if (!settings.settings.soundFont.empty()) {
        setenv("TONVEX_SOUNDFONT", settings.settings.soundFont.c_str(), 0);
    }
    setenv("TONVEX_MUSIC_VOLUME", std::to_string(settings.settings.musicVolume).c_str(), 0);
    setenv("TONVEX_SOUND_VOLUME", std::to_string(settings.settings.soundVolume).c_str(), 0);
    if (!TonvexLoad(RuntimePackagePath())) {
        ShowMessageBox(kSystemCaption, "Tonvex.dll が見つかりません。");
        return 1;
    }
    if (cl.audioLog && !TonvexSetLog(*cl.audioLog)) {
        TonvexUnload();
        return usageError("cannot write the audio log " + *cl.audioLog);
    }

    std::unique_ptr<InputRecorder> recorder;
    if (cl.recordInput) {
        try {
            recorder = std::make_unique<InputRecorder>(*cl.recordInput);
        } catch (const std::exception& e) {
            TonvexSetLog("");
            TonvexUnload();
            return usageError(e.what());
        }
    }

    int code = 0;
    {
        // Headless runs show nothing and read no device: the board is the picture (screenshots
        // read it), and a replay must not depend on what happens to be plugged in.
        StartupWords words = ReadStartupWords(cl.words.data(), static_cast<int>(cl.words.size()));
        PlayerChoices choices = ChoosePlayerDisplay(cl, words.window, settings.settings);
        std::unique_ptr<PlatformDisplay> display;
        std::unique_ptr<JoystickSource> joystick;
        // A script that presses gamepad buttons gets a virtual controller, read like a real one.
        std::unique_ptr<SdlVirtualPad> virtualPad;
        bool scriptedPad = std::any_of(input.begin(), input.end(), [](const InputEvent& e) { return e.pad; });
        if (cl.headless) {
            display = std::make_unique<NullDisplay>(NullDisplay::Picture::Drop);
        } else {
            auto window = std::make_unique<SdlDisplay>(SdlDisplay::Video::Real, choices.presentation);
            auto pads = std::make_unique<SdlGamepads>(userGamepadMappingFile());
            window->setEventHandler([devices = pads.get()](const SDL_Event& event) { devices->handleEvent(event); });
            display = std::move(window);
            joystick = std::move(pads);
        }
        if (scriptedPad) {
            virtualPad = std::make_unique<SdlVirtualPad>();
            if (!joystick) {
                joystick = std::make_unique<SdlGamepads>("", SdlGamepads::Devices::Virtual);
            }
        }
        if (!joystick) {
            joystick = std::make_unique<NullJoystick>();
        }
        // Headless runs decode a movie's pictures (screenshots show them) but have no sound device.
        FfmpegMoviePlayer moviePlayer(cl.headless ? MovieSound::Off : MovieSound::Device);
        GameMainOptions options;
        options.moviePlayer = &moviePlayer;
        options.words = words;
        options.screenMode = choices.mode;
        options.windowScale = choices.windowScale;
        options.programName = fs::path(programName).stem().string();
        options.headless = cl.headless;
        options.seed = cl.seed;
        TFormLcfGameMain form(*display, systemClock(), KeyState::Shared(), *joystick, options);
        try {
            form.FormCreate();
        } catch (...) {
            code = form.Draw().HandleException(std::current_exception());
        }
        if (code == 0) {
            // Print Screen: into the pictures folder unless the player chose another.
            std::string shots =
                settings.settings.screenshotFolder.empty() ? userPicturesFolder() : settings.settings.screenshotFolder;
            form.Draw().OnScreenshot = [&form, shots] {
                try {
                    std::string path = SaveScreenshot(form.Draw().Board(), shots, GameFolderName, std::time(nullptr));
                    std::printf("NORVALE_RT: screenshot %s\n", path.c_str());
                    std::fflush(stdout);
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "NORVALE_RT: no screenshot: %s\n", e.what());
                }
            };
            HeadlessHarness harness(form.Draw(), cl.frames, std::move(input), cl.screenshots);
            if (virtualPad) {
                harness.SetPad([&virtualPad](PadButton button, bool down) { virtualPad->set(button, down); });
            }
            if (cl.headless) {
                // Without the poll thread the harness polls once per frame, after the frame's keys.
                harness.SetPoll([&form, rest = 0]() mutable {
                    if (form.Input() != nullptr) {
                        form.Input()->Poll();
                    }
                    // One frame at the game's rate, in whole microseconds (the rest carried on).
                    const int rate = std::max(1, form.Draw().FrameRate());
                    rest += 1000000;
                    const int step = rest / rate;
                    rest -= step * rate;
                    TonvexAdvanceClock(step);
                });
            }
            if (recorder) {
                // A key from the window arrives while a frame waits for its end, and counts for the
                // next frame, as a replayed key does; a key the harness replays keeps its frame.
                form.Draw().OnKey = [&recorder, &form, &harness](int key, bool down) {
                    recorder->Key(key, down, harness.ApplyingFrame().value_or(form.Draw().FrameNumber() + 2));
                };
            }
            code = form.Run(&harness);
            if (cl.reportFrames) {
                std::printf("NORVALE_RT: %d frames\n", form.Draw().FrameNumber());
            }
        }
    }
    TonvexSetLog("");
    TonvexUnload();
    SDL_Quit();
    return code;
}
