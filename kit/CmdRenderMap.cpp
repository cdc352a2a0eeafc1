#include "kit/KitCommand.h"
#include "kit/KitGameMap.h"
#include "kit/KitMapWords.h"

#include "runtime/app/Screenshot.h"
#include "runtime/database/LD_Map.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_MapRender.h"
#include "runtime/velin/VelinBoard.h"

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: norvale-kit render-map GAME MAPID OUT.png [--frame N]\n");
    return 2;
}

// Loads the game's database, map tree and map, and writes the whole map as a player would see
// it without the panorama (events show their last page without conditions).
int runRenderMap(const std::vector<std::string>& args)
{
    KitMapWords words;
    if (!ReadMapWords(args, TakesScript::No, words)) {
        return usage();
    }
    KitGameMap game;
    game.Load(words.game, words.mapId);
    TVelinBoard board;
    RenderWholeMap(board, game.map, *game.graphics, words.frame);
    WriteBoardPng(board, words.out);
    return 0;
}

const KitCommand renderMap{"render-map", "GAME MAPID OUT.png [--frame N]",
                           "draw a whole map (both layers and the events) at a frame count into a PNG", &runRenderMap};

} // namespace
