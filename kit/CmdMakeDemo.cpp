/*
 * Passes its single argument, the target folder, to writeDemoGame; any other number of arguments
 * prints the usage line and returns 2.
 */
#include "kit/KitCommand.h"

#include "kit/demo/DemoGame.h"

#include <cstdio>

namespace {

int runMakeDemo(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: norvale-kit make-demo DIR\n");
        return 2;
    }
    demo::writeDemoGame(args[0]);
    return 0;
}

const KitCommand makeDemo{"make-demo", "DIR", "write the bundled demo game into DIR", &runMakeDemo};

} // namespace
