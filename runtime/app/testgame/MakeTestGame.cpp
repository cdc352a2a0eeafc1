// norvale-testgame FOLDER: writes the small test game folder (see TestGame.h).
#include "runtime/app/testgame/TestGame.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: norvale-testgame FOLDER\n");
        return 2;
    }
    try {
        WriteTestGame(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "norvale-testgame: %s\n", e.what());
        return 1;
    }
    return 0;
}
