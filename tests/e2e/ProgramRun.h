#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

// Runs programs for the whole-program tests with the test's environment changes, collecting
// their output.
struct ProgramResult {
    int exitCode = -1; // -1 when it was killed by a signal or did not start
    std::string out;
    std::string err;
};

struct ProgramRun {
    std::string program;
    std::vector<std::string> args;
    // Values to set; an empty value removes the variable.
    std::map<std::string, std::string> env;
    int timeoutSeconds = 180;
};

// A started program; killed and reaped when dropped before it ended.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramRun& run);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return m_pid > 0; }
    // Waits at most the given time for the end; true when it ended.
    bool wait(int seconds);
    void signal(int sig);
    // What it has written to standard output so far.
    std::string outputSoFar() const;
    // Waits for the end (killing it after the run's time limit) and collects the output.
    ProgramResult finish();

private:
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    int m_timeout = 0;
    std::string m_outPath, m_errPath, m_startError;
};

ProgramResult runProgram(const ProgramRun& run);

// Standard error without the sanitizers' closing reports.
std::string programLines(const std::string& err);
