#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Runs programs for tests without a shell, collecting their exit code and output.

struct ProgramResult {
    int exitCode = -1; // -1 when it was killed by a signal, ran out of time or did not start
    int signal = 0;    // the signal that ended it, 0 otherwise
    std::string out;
    std::string err; // with ErrorOutput::Separate; otherwise only why it could not start
};

// Where the child's standard error goes.
enum class ErrorOutput {
    Separate,  // collected into ProgramResult::err
    Merged,    // into the same place as standard output (like 2>&1)
    Inherited, // the test's own standard error, so it shows in the test log
};

struct ProgramRun {
    // Looked up on the PATH when it has no slash.
    std::string program;
    std::vector<std::string> args;
    // Values to set; an empty value removes the variable.
    std::map<std::string, std::string> env;
    int timeoutSeconds = 180;
    ErrorOutput errorOutput = ErrorOutput::Separate;
};

// A started program; killed and reaped when dropped before it ended.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramRun& run);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    // Waits at most the given time for the end; true when it ended.
    bool waitMs(int milliseconds);
    bool wait(int seconds) { return waitMs(seconds * 1000); }
    void signal(int sig);
    // What it has written to standard output so far.
    std::string outputSoFar() const;
    // Waits for the end (killing it after the run's time limit) and collects the output.
    ProgramResult finish();
    // After the end: the exit code, or -1 when a signal ended it.
    int exitCode() const;
    // After the end: the signal that ended it, 0 otherwise.
    int endSignal() const;

private:
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    bool m_killed = false;
    int m_timeout = 0;
    std::string m_outPath, m_errPath, m_startError;
};

ProgramResult runProgram(const ProgramRun& run);
// The same for argv[0] with arguments argv[1...].
ProgramResult runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {});

// Whether a program of that name is on the PATH.
bool haveProgram(const std::string& name);

// Standard error without the sanitizers' closing reports.
std::string programLines(const std::string& err);

} // namespace testsupport
