/*
 * Starts a child program with posix_spawnp and gathers its output through temporary files, which
 * can be read while it still runs and never block it the way a full pipe would. The constructor
 * makes the files, builds the environment and spawns; a failure there is kept as text that
 * finish() hands out. waitMs() polls for the end, and m_ended records that nothing is left to
 * reap, after which the pid must not be signalled or waited for again. The destructor kills a
 * child that is still running and removes the files.
 */
#include "tests/support/RunProgram.h"

#include "tests/support/FileBytes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// A new empty file with a unique name (unique across test processes too).
std::string makeOutputFile(const char* suffix)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("norvale-run-XXXXXX" + std::string(suffix))).string();
    // mkstemps replaces the X's in place and needs the suffix length to find them, so pattern
    // holds the real name afterwards.
    int fd = ::mkstemps(pattern.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0) {
        return "";
    }
    ::close(fd);
    return pattern;
}

// Lays the changes over a copy of this process's own environment, so the child inherits whatever
// is not mentioned.
std::vector<std::string> childEnvironment(const std::map<std::string, std::string>& changes)
{
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        // Only the first '=' separates, so "A=b=c" becomes the name A with the value "b=c".
        size_t eq = entry.find('=');
        if (eq != std::string::npos) {
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            vars.erase(name);
        } else {
            vars[name] = value;
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : vars) {
        result.push_back(name + "=" + value);
    }
    return result;
}

} // namespace

RunningProgram::RunningProgram(const ProgramRun& run) : m_timeout(run.timeoutSeconds)
{
    m_outPath = makeOutputFile(".out");
    if (run.errorOutput == ErrorOutput::Separate) {
        m_errPath = makeOutputFile(".err");
    }
    if (m_outPath.empty() || (run.errorOutput == ErrorOutput::Separate && m_errPath.empty())) {
        m_startError = "cannot make an output file for " + run.program;
        // With m_ended set and no pid, waitMs() returns at once and the destructor only removes
        // files.
        m_ended = true;
        return;
    }

    std::vector<std::string> envStrings = childEnvironment(run.env);
    // These pointers refer into envStrings and args, so neither vector may change between here and
    // the spawn.
    std::vector<char*> envp, argv;
    for (std::string& s : envStrings) {
        envp.push_back(s.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = run.args;
    args.insert(args.begin(), run.program);
    for (std::string& s : args) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // No O_CREAT is needed, because makeOutputFile() has already created the file.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, m_outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    switch (run.errorOutput) {
    case ErrorOutput::Separate:
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, m_errPath.c_str(), O_WRONLY | O_TRUNC, 0);
        break;
    case ErrorOutput::Merged:
        // The actions run in order, so this copies the already redirected standard output. Both
        // streams then share one file position and do not overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        break;
    case ErrorOutput::Inherited:
        break;
    }
    pid_t pid = 0;
    // posix_spawnp searches the PATH only for names without a slash.
    int rc = posix_spawnp(&pid, run.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    if (rc != 0) {
        m_startError = "cannot start " + run.program + ": " + std::strerror(rc);
        m_ended = true;
        return;
    }
    m_pid = pid;
}

RunningProgram::~RunningProgram()
{
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, SIGKILL);
        // Reaps the child so that no zombie stays behind; a wait interrupted by a signal is
        // repeated.
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
    }
    std::error_code ignored;
    if (!m_outPath.empty()) {
        std::filesystem::remove(m_outPath, ignored);
    }
    if (!m_errPath.empty()) {
        std::filesystem::remove(m_errPath, ignored);
    }
}

bool RunningProgram::waitMs(int milliseconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!m_ended) {
        if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
            m_ended = true;
            break;
        }
        // Checked after the poll, so even a wait of 0 ms asks once whether the child has ended.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void RunningProgram::signal(int sig)
{
    if (m_pid > 0 && !m_ended) {
        ::kill(m_pid, sig);
    }
}

std::string RunningProgram::outputSoFar() const
{
    return readFileText(m_outPath);
}

int RunningProgram::exitCode() const
{
    // m_killed matters when the child exits by itself just before the time-limit kill: its status
    // is then a normal exit, yet the run still counts as timed out.
    return m_pid > 0 && m_ended && !m_killed && WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

int RunningProgram::endSignal() const
{
    return m_pid > 0 && m_ended && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

ProgramResult RunningProgram::finish()
{
    ProgramResult result;
    if (m_pid <= 0) {
        result.err = m_startError;
        return result;
    }
    if (!wait(m_timeout)) {
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
        }
        m_ended = true;
        m_killed = true;
    }
    result.exitCode = exitCode();
    result.signal = endSignal();
    result.out = readFileText(m_outPath);
    // The path is empty for merged and inherited errors, which leaves err empty.
    if (!m_errPath.empty()) {
        result.err = readFileText(m_errPath);
    }
    return result;
}

ProgramResult runProgram(const ProgramRun& run)
{
    RunningProgram program(run);
    return program.finish();
}

ProgramResult runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env)
{
    ProgramRun run;
    if (!argv.empty()) {
        run.program = argv.front();
        run.args.assign(argv.begin() + 1, argv.end());
    }
    run.env = env;
    return runProgram(run);
}

bool haveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // A stringstream must not be built from a null pointer, so an unset PATH is read as an empty
    // one.
    std::stringstream paths(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(paths, dir, ':')) {
        if (!dir.empty() && ::access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Keeps the lines before the first one that begins with a report marker: "a\n==1==x\nb\n" gives
// "a\n".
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

} // namespace testsupport
