/*
 * Turns the configured program name into a command line and spawns it with the tool folder as
 * working directory. gameCommand decides what to run, and an empty command stands for nothing
 * runnable; startGame executes that same result, so asking for the command first shows what a
 * start would run.
 */
#include "setuptool/core/GameLauncher.h"

#include "setuptool/core/ToolFolder.h"

#include <cstdlib>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace tunecask {

namespace {

const char kRuntimeName[] = "NORVALE_RT";

bool isExecutableFile(const fs::path& path)
{
    std::error_code ec;
    // access also grants X_OK for folders that may be entered, so the regular-file test is needed
    // as well.
    return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// The runtime beside this program, else the first on the PATH.
fs::path findRuntime(const fs::path& ownFolder)
{
    if (!ownFolder.empty() && isExecutableFile(ownFolder / kRuntimeName)) {
        return ownFolder / kRuntimeName;
    }
    const char* pathVariable = std::getenv("PATH");
    std::string paths = pathVariable ? pathVariable : "";
    size_t start = 0;
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        if (end == std::string::npos) {
            end = paths.size();
        }
        // Skips empty entries: in /usr/bin::/bin the second search ends where it starts. Relative
        // entries are dropped below, because the child changes its folder before the program is
        // run.
        if (end > start) {
            fs::path candidate = fs::path(paths.substr(start, end - start)) / kRuntimeName;
            if (candidate.is_absolute() && isExecutableFile(candidate)) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return {};
}

} // namespace

std::vector<std::string> gameCommand(const fs::path& toolFolder, const std::string& programName,
                                     const fs::path& ownFolder)
{
    if (programName.empty()) {
        return {};
    }
    fs::path program = findNoCase(toolFolder, programName);
    std::error_code ec;
    if (endsWithNoCase(programName, ".exe")) {
        // The Windows program cannot run here; its presence says the game is there to be played.
        fs::path runtime = findRuntime(ownFolder);
        if (!fs::is_regular_file(program, ec) || runtime.empty()) {
            return {};
        }
        return {runtime.string(), "--game", toolFolder.string()};
    }
    if (!isExecutableFile(program)) {
        return {};
    }
    return {program.string()};
}

StartResult startGame(const fs::path& toolFolder, const std::string& programName, const fs::path& ownFolder)
{
    std::vector<std::string> command = gameCommand(toolFolder, programName, ownFolder);
    if (command.empty()) {
        return StartResult::NotFound;
    }
    std::vector<char*> argv;
    for (std::string& word : command) {
        // These pointers refer to the strings in command, which must stay unchanged until
        // posix_spawn returns.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, toolFolder.c_str());
    pid_t pid = 0;
    int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Started means that the process was created; nothing here waits for it or reads its exit
    // code.
    return error == 0 ? StartResult::Started : StartResult::NotFound;
}

} // namespace tunecask
