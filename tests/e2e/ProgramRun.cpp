/*
 * Starts a child process with posix_spawn, sends its standard output and error to two temporary
 * files, and reads those back as text. With files instead of pipes, a child that writes a lot
 * can't block on a full pipe while the test waits. The constructor starts the child, wait() polls
 * for its end and finish() turns the outcome into an exit code and text. The destructor deletes
 * both files, so output has to be fetched before then. m_ended means that the child was reaped or
 * never started, and it keeps later signals away from its process id.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

// A file that can't be opened gives an empty string, so asking for output early is no error.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::atomic<int> g_counter{0};

} // namespace

RunningProgram::RunningProgram(const ProgramRun& run) : m_timeout(run.timeoutSeconds)
{
    // The process id keeps test processes that run side by side apart, the counter the programs
    // started by one of them.
    std::string base = (std::filesystem::temp_directory_path() /
                        ("e2e-out-" + std::to_string(getpid()) + "-" + std::to_string(g_counter++)))
                           .string();
    m_outPath = base + ".out";
    m_errPath = base + ".err";

    // A map holds each name once, so a value from run.env replaces the inherited one instead of
    // standing beside it.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq != std::string::npos) {
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : run.env) {
        if (value.empty()) {
            vars.erase(name);
        } else {
            vars[name] = value;
        }
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : vars) {
        envStrings.push_back(name + "=" + value);
    }
    // These pointers lead into the strings' own memory: each list must be complete before its
    // addresses are taken, and must outlive the spawn call.
    std::vector<char*> envp, argv;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = run.args;
    args.insert(args.begin(), run.program);
    for (std::string& s : args)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // No PATH search happens here, and the error number is returned rather than left in errno.
    int rc = posix_spawn(&pid, run.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_startError = std::string("cannot start ") + run.program + ": " + std::strerror(rc);
        m_ended = true;
        return;
    }
    m_pid = pid;
}

RunningProgram::~RunningProgram()
{
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
    std::filesystem::remove(m_outPath);
    std::filesystem::remove(m_errPath);
}

bool RunningProgram::wait(int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!m_ended) {
        // Asked before the deadline is looked at, so even wait(0) notices a child that has already
        // ended.
        if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_ended = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void RunningProgram::signal(int sig)
{
    // Once the child is reaped, the system may give its id to another process.
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, sig);
    }
}

std::string RunningProgram::outputSoFar() const
{
    return slurp(m_outPath);
}

ProgramResult RunningProgram::finish()
{
    ProgramResult result;
    if (m_pid <= 0) {
        result.err = m_startError;
        return result;
    }
    bool killed = false;
    if (!wait(m_timeout)) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
        m_ended = true;
        killed = true;
    }
    result.exitCode = !killed && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    result.out = slurp(m_outPath);
    result.err = slurp(m_errPath);
    return result;
}

ProgramResult runProgram(const ProgramRun& run)
{
    RunningProgram program(run);
    return program.finish();
}

std::string programLines(const std::string& err)
{
    std::stringstream in(err), out;
    std::string line;
    while (std::getline(in, line)) {
        // A leak report of a suppressed outside library ends the useful part.
        if (line.rfind("==", 0) == 0 || line.rfind("-----", 0) == 0 || line.rfind("Suppressions used", 0) == 0) {
            break;
        }
        out << line << "\n";
    }
    return out.str();
}
