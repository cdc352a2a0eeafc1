// The real window on a real X display: Xvfb with a window manager, keys pressed through the X
// server, the window's size read back from it.
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using testsupport::programLines;
using testsupport::ProgramResult;
using testsupport::ProgramRun;
using testsupport::RunningProgram;

namespace {

std::optional<std::string> findProgram(const std::string& name)
{
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        fs::path p = fs::path(dir) / name;
        if (fs::exists(p)) {
            return p.string();
        }
    }
    return std::nullopt;
}

bool eventually(const std::function<bool()>& condition, int seconds = 30)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

class XvfbWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::optional<std::string> xvfb = findProgram("Xvfb");
        if (!xvfb) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        for (const char* tool : {"xdotool", "openbox", "xprop"}) {
            ASSERT_TRUE(findProgram(tool)) << tool << " is missing: run scripts/install-deps";
        }
        fs::create_directories(m_root / "home");
        fs::copy(NORVALE_TESTGAME_DIR, m_root / "game", fs::copy_options::recursive);

        // The server picks a free display number itself and tells it on standard output.
        m_xvfb = std::make_unique<RunningProgram>(
            ProgramRun{*xvfb, {"-displayfd", "1", "-screen", "0", screen(), "-nolisten", "tcp"}, {}, 600});
        std::string number;
        bool up = eventually(
            [&] {
                std::string out = m_xvfb->outputSoFar();
                if (out.find('\n') == std::string::npos) {
                    return false;
                }
                number = out.substr(0, out.find('\n'));
                return true;
            },
            20);
        if (!up || m_xvfb->wait(0)) {
            m_xvfb.reset();
        }
        m_display = ":" + number;
        ASSERT_TRUE(m_xvfb) << "no display could be started";
        m_windowManager = std::make_unique<RunningProgram>(ProgramRun{
            *findProgram("openbox"), {}, {{"DISPLAY", m_display}, {"HOME", (m_root / "home").string()}}, 600});
        ASSERT_TRUE(eventually([&] {
            return x("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
        })) << "the window manager did not start";
    }

    // The X screen's size and depth.
    virtual std::string screen() const { return "1024x768x24"; }

    void TearDown() override
    {
        // Politely first, so that the server removes its lock file and socket.
        for (auto* program : {&m_runtime, &m_windowManager, &m_xvfb}) {
            if (*program) {
                (*program)->signal(SIGTERM);
                (*program)->wait(10);
                program->reset();
            }
        }
    }

    // Runs an X tool on the test's display and returns its output.
    std::string x(const std::string& tool, std::vector<std::string> args)
    {
        ProgramRun run{*findProgram(tool), std::move(args), {{"DISPLAY", m_display}}, 30};
        return testsupport::runProgram(run).out;
    }
    std::string geometry(const std::string& window)
    {
        std::string shell = x("xdotool", {"getwindowgeometry", "--shell", window});
        auto value = [&](const std::string& key) {
            size_t at = shell.find(key + "=");
            return at == std::string::npos
                       ? std::string("?")
                       : shell.substr(at + key.size() + 1, shell.find('\n', at) - at - key.size() - 1);
        };
        return value("WIDTH") + "x" + value("HEIGHT");
    }

    // Starts the runtime on the test game and returns its window once the frame loop runs (the
    // screenshot of frame 30 is there).
    std::string start(std::vector<std::string> args)
    {
        fs::path shot = m_root / "shot.png";
        fs::remove(shot);
        ProgramRun run;
        run.program = NORVALE_RT_PATH;
        run.args = {"--game", (m_root / "game").string(), "--screenshot", "30:" + shot.string()};
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.env = {{"DISPLAY", m_display},
                   {"XDG_CONFIG_HOME", (m_root / "config").string()},
                   {"HOME", (m_root / "home").string()},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"TONVEX_OUTPUT", "null"},
                   // SDL's own renderer: the test needs no GL driver (whose unloaded modules the leak
                   // checker could not name).
                   {"SDL_RENDER_DRIVER", "software"},
                   {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                   {"LD_LIBRARY_PATH", ""}};
        run.timeoutSeconds = 120;
        m_runtime = std::make_unique<RunningProgram>(run);
        EXPECT_TRUE(m_runtime->started());
        if (!eventually([&] { return fs::exists(shot) && fs::file_size(shot) > 0; }, 90)) {
            ADD_FAILURE() << m_runtime->finish().err;
            return "";
        }
        std::string window;
        eventually([&] {
            std::string found = x("xdotool", {"search", "--onlyvisible", "--name", "Norvale test game"});
            window = found.substr(0, found.find('\n'));
            return !window.empty();
        });
        EXPECT_NE(window, "");
        return window;
    }
    // Asks the runtime to end as the window system would, and checks that it ends cleanly.
    void finish()
    {
        m_runtime->signal(SIGTERM);
        ProgramResult result = m_runtime->finish();
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(programLines(result.err), "");
        m_runtime.reset();
    }

    testsupport::TempFolder m_folder{"xvfb"};
    fs::path m_root = m_folder.path();
    std::string m_display;
    std::unique_ptr<RunningProgram> m_xvfb, m_windowManager, m_runtime;
};

// A desktop with room for every window size, wider than the picture's shape.
class XvfbLargeScreenTest : public XvfbWindowTest {
protected:
    std::string screen() const override { return "1920x1200x24"; }
};

} // namespace

TEST_F(XvfbWindowTest, WindowOpensZoomsAndGoesFullScreen)
{
    fs::path shot = m_root / "shot.png";
    // Word 3 "Window": start in a window (zoomed, as the main form sets it).
    std::string window = start({"Play", "ShowTitle", "Window"});
    ASSERT_NE(window, "");
    EXPECT_EQ(geometry(window), "640x480");
    x("xdotool", {"windowactivate", "--sync", window});

    // F5 steps through the sizes that fit on this 1024 × 768 desktop: three times, then single.
    x("xdotool", {"key", "--clearmodifiers", "F5"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "960x720"; })) << geometry(window);
    x("xdotool", {"key", "--clearmodifiers", "F5"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "320x240"; })) << geometry(window);

    x("xdotool", {"key", "--clearmodifiers", "F4"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "1024x768"; })) << geometry(window);
    EXPECT_NE(x("xprop", {"-id", window, "_NET_WM_STATE"}).find("_NET_WM_STATE_FULLSCREEN"), std::string::npos);

    x("xdotool", {"key", "--clearmodifiers", "F4"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "320x240"; })) << geometry(window);

    std::ifstream png(shot, std::ios::binary);
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");

    // A polite end (the window system's quit) ends the program cleanly.
    finish();
}

TEST_F(XvfbWindowTest, TheWindowSizeFromTheSettingsFileOrTheCommandLine)
{
    // Four times would not fit on this desktop: the largest that does.
    fs::create_directories(m_root / "config" / "norvale");
    std::ofstream(m_root / "config" / "norvale" / "norvale.ini") << "[Display]\nScale=4\nMode=window\n";
    std::string window = start({});
    ASSERT_NE(window, "");
    EXPECT_EQ(geometry(window), "960x720");
    finish();

    window = start({"--scale", "1"});
    ASSERT_NE(window, "");
    EXPECT_EQ(geometry(window), "320x240");
    finish();
}

TEST_F(XvfbLargeScreenTest, FourTimesFitsAndF5WrapsToSingle)
{
    std::string window = start({"--window", "--scale", "4"});
    ASSERT_NE(window, "");
    EXPECT_EQ(geometry(window), "1280x960");
    x("xdotool", {"windowactivate", "--sync", window});
    x("xdotool", {"key", "--clearmodifiers", "F5"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "320x240"; })) << geometry(window);
    x("xdotool", {"key", "--clearmodifiers", "F5"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "640x480"; })) << geometry(window);
    // Full screen on this 16:10 desktop covers it; the picture keeps its shape inside (the
    // presenter's bars are its own test).
    x("xdotool", {"key", "--clearmodifiers", "F4"});
    EXPECT_TRUE(eventually([&] { return geometry(window) == "1920x1200"; })) << geometry(window);
    finish();
}
