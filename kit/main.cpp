/*
 * Each KitCommand adds itself to a shared list when constructed, and main runs the one whose name
 * equals the first argument, passing it the arguments after that. The command's return value
 * becomes the exit code; a std::exception gives 1, wrong usage 2.
 */
#include "kit/KitCommand.h"

#include <cstdio>
#include <cstring>

namespace {

std::vector<const KitCommand*>& registry()
{
    // Built on the first call, so a command constructed before main finds a usable list whatever
    // the initialisation order.
    static std::vector<const KitCommand*> commands;
    return commands;
}

void printUsage(FILE* out)
{
    std::fprintf(out, "usage: norvale-kit COMMAND ARGS...\n\ncommands:\n");
    for (const KitCommand* c : KitCommand::All()) {
        std::fprintf(out, "  %s %s\n      %s\n", c->name, c->usage, c->summary);
    }
}

} // namespace

KitCommand::KitCommand(const char* name_, const char* usage_, const char* summary_, Run run_)
    : name(name_), usage(usage_), summary(summary_), run(run_)
{
    // The list keeps the bare address: a command must outlive its use there.
    registry().push_back(this);
}

const std::vector<const KitCommand*>& KitCommand::All()
{
    return registry();
}

int main(int argc, char** argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    for (const KitCommand* c : KitCommand::All()) {
        if (std::strcmp(c->name, argv[1]) == 0) {
            try {
                return c->run(std::vector<std::string>(argv + 2, argv + argc));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "norvale-kit %s: %s\n", c->name, e.what());
                return 1;
            }
        }
    }
    std::fprintf(stderr, "norvale-kit: unknown command \"%s\"\n", argv[1]);
    printUsage(stderr);
    return 2;
}
