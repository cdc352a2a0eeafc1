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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tunecask::test {
namespace {

using namespace std::chrono_literals;

// A child process that is ended (by its id) when the test is done with it.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv)
        : m_pid(spawnProgram(argv, extraEnv))
    {
    }
    ~Child()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGTERM);
            wait(10s);
        }
    }
    bool started() const { return m_pid > 0; }
    // The exit code, or -1 while it still runs after the timeout.
    int wait(std::chrono::milliseconds timeout)
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        while (!m_exited) {
            int status = 0;
            pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_exited = true;
                m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                return -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return m_code;
    }

private:
    pid_t m_pid;
    bool m_exited = false;
    int m_code = -1;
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
        window = firstLine(runProgram({"xdotool", "search", "--onlyvisible", "--name", "^Melodrop$"}, xenv).output);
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
