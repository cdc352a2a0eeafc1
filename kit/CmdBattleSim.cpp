/*
 * Simulates one battle from the command line and prints its log to stdout. The arguments are split
 * into the two options and two plain words; then the game folder is set, its database loaded and
 * its code page applied, in that order, before SimulateBattle runs. Bad arguments return 2 through
 * usage(), while an Exception thrown while loading or simulating puts its message on stderr and
 * returns 1.
 */
#include "kit/KitCommand.h"
#include "kit/KitNumbers.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameCodePage.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/battle/BattleSimulation.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Exception.h"

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: norvale-kit battle-sim GAME TROOP [--seed N] [--turns N]\n");
    return 2;
}

// Fights a troop of the game with its battle-test party, every command automatic, and prints
// the battle line by line. The same seed gives the same battle.
int runBattleSim(const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    long long seed = 0;
    long long turns = 1000;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--seed" || args[i] == "--turns") {
            // The reference picks the variable to fill, so both options share one check: a value
            // must follow and lie in 0 to 4294967295.
            long long& value = args[i] == "--seed" ? seed : turns;
            if (i + 1 >= args.size() || !parseInt(args[i + 1], value) || value < 0 || value > UINT32_MAX) {
                return usage();
            }
            // Steps over the value, which would otherwise count as a plain word.
            ++i;
        } else {
            words.push_back(args[i]);
        }
    }
    long long troop = 0;
    if (words.size() != 2 || !parseInt(words[1], troop) || troop < INT32_MIN || troop > INT32_MAX) {
        return usage();
    }
    try {
        SetGameFolder(words[0]);
        TLcfDataBase database;
        database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
        ApplyGameCodePage(database);
        // turns may exceed 32 signed bits here, so it is capped before the cast: 3000000000
        // becomes 2147483647 instead of a negative count.
        BattleSimulation battle = SimulateBattle(static_cast<int32_t>(troop), static_cast<uint32_t>(seed),
                                                 static_cast<int32_t>(std::min<long long>(turns, INT32_MAX)));
        for (const std::string& line : battle.Log) {
            std::printf("%s\n", line.c_str());
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

const KitCommand battleSim{"battle-sim", "GAME TROOP [--seed N] [--turns N]",
                           "fight a troop with the battle-test party, automatic commands, and print the battle",
                           &runBattleSim};

} // namespace
