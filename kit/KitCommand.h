#pragma once

#include <string>
#include <vector>

// One norvale-kit command. Each command file registers itself with a static KitCommand:
//
//   static KitCommand dump{"dump", "FILE", "print a data file as JSON", &runDump};
//
// and main dispatches on the first word. The function gets the words after the command name
// and returns the exit code (0 ok, 1 failure, 2 bad usage).
struct KitCommand {
    using Run = int (*)(const std::vector<std::string>& args);

    KitCommand(const char* name, const char* usage, const char* summary, Run run);

    const char* name;
    const char* usage;
    const char* summary;
    Run run;

    static const std::vector<const KitCommand*>& All();
};
