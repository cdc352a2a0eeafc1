// The real windows under a private Xvfb: press the start button, wait for the decoding, press it
// again ("セットアップ終了") and confirm the two messages; the program must end with the songs in place.

#include "setuptool/gui/MainLayout.h"
#include "tests/setuptool/TestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace tunecask::test {
namespace {

using namespace std::chrono_literals;

// A child process that is ended politely (by its id) when the test is done with it, so that Xvfb
// removes its lock file and socket.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv)
        : m_program(testsupport::ProgramRun{
              argv.front(), {argv.begin() + 1, argv.end()}, extraEnv, 180, testsupport::ErrorOutput::Inherited})
    {
    }
    ~Child()
    {
        if (m_program.started()) {
            m_program.signal(SIGTERM);
            m_program.wait(10);
        }
    }
    bool started() const { return m_program.started(); }
    // The exit code (128 + the signal when one ended it), or -1 while it still runs after the timeout.
    int wait(std::chrono::milliseconds timeout)
    {
        if (!m_program.waitMs(static_cast<int>(timeout.count()))) {
            return -1;
        }
        return m_program.endSignal() != 0 ? 128 + m_program.endSignal() : m_program.exitCode();
    }

private:
    testsupport::RunningProgram m_program;
};

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

TEST(Windows, StartButtonDecodesAndFinishes)
{
    if (!haveProgram("Xvfb") || !haveProgram("xdotool")) {
        GTEST_SKIP() << "Xvfb or xdotool is missing";
    }
    // Xvfb picks a free display itself and writes its number into the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    Child xvfb({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {});
    ::close(fds[1]);
    ASSERT_TRUE(xvfb.started());
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&pfd, 1, 20000) > 0) {
        char buffer[16];
        ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::map<std::string, std::string> xenv = {{"DISPLAY", ":" + firstLine(number)}};

    TempFolder root;
    fs::path songs = root.path() / "MP3_File";
    fs::create_directories(songs);
    fs::path first = makeMp3(songs, "one.mp3", 22050, 1, Bitrate::CBR, 0.6);
    fs::copy_file(first, songs / "two.mp3");
    fs::copy_file(first, songs / "three.mp3");

    std::map<std::string, std::string> env = xenv;
    if (!std::getenv("LSAN_OPTIONS")) {
        // Fontconfig keeps its caches until exit; those are not our leaks.
        env["LSAN_OPTIONS"] = "suppressions=" + std::string(NORVALE_SOURCE_DIR) + "/scripts/lsan.supp";
    }
    Child tool({TUNECASK_PROGRAM, "--folder", root.path().string()}, env);
    ASSERT_TRUE(tool.started());

    std::string window;
    for (int i = 0; i < 200 && window.empty(); ++i) {
        window = firstLine(runProgram({"xdotool", "search", "--onlyvisible", "--name", "^Melodrop$"}, xenv).out);
        if (window.empty()) {
            std::this_thread::sleep_for(100ms);
        }
    }
    ASSERT_FALSE(window.empty()) << "the window did not appear";
    std::string x = std::to_string(layout::kButtonX + layout::kButtonWidth / 2);
    std::string y = std::to_string(layout::kButtonY + layout::kButtonHeight / 2);
    auto pressButton = [&] { runProgram({"xdotool", "mousemove", "--window", window, x, y, "click", "1"}, xenv); };
    pressButton();

    // The three WAVE files appear (each only when complete), then "終了" one timer period later.
    auto decoded = [&] {
        return fs::exists(songs / "one.wav") && fs::exists(songs / "two.wav") && fs::exists(songs / "three.wav");
    };
    for (int i = 0; i < 600 && !decoded(); ++i) {
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(decoded());
    std::this_thread::sleep_for(700ms);

    // "セットアップ終了": the second press finishes; the two messages open under the pointer.
    pressButton();
    int code = -1;
    for (int i = 0; i < 100 && code < 0; ++i) {
        std::this_thread::sleep_for(300ms);
        runProgram({"xdotool", "key", "Return"}, xenv);
        code = tool.wait(10ms);
    }
    EXPECT_EQ(code, 0);
    for (const char* wave : {"one.wav", "two.wav", "three.wav"}) {
        EXPECT_TRUE(fs::exists(root.path() / wave)) << wave;
    }
}

} // namespace
} // namespace tunecask::test
