#pragma once

#include <string>
#include <vector>

// The command line of a kit command that draws a map: GAME MAPID OUT.png with --frame N and,
// where the command takes one, --script FILE, the options anywhere among the words.
struct KitMapWords {
    std::string game;
    int mapId = 0;
    std::string out;
    int frame = 0;
    std::string script;
};

enum class TakesScript { No, Yes };

// False when the words do not read so (the command then prints its usage).
bool ReadMapWords(const std::vector<std::string>& args, TakesScript takesScript, KitMapWords& words);
