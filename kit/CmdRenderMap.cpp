#include "kit/KitCommand.h"
#include "kit/KitGameMap.h"
#include "kit/KitNumbers.h"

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
    std::vector<std::string> words;
    int frame = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--frame") {
            if (i + 1 >= args.size() || !parseInt(args[i + 1], frame) || frame < 0) {
                return usage();
            }
            ++i;
        } else {
            words.push_back(args[i]);
        }
    }
    int mapId = 0;
    if (words.size() != 3 || !parseInt(words[1], mapId)) {
        return usage();
    }
    KitGameMap game;
    game.Load(words[0], mapId);
    TLcfMap& map = game.map;
    TLcfMapGraphicSet& graphics = *game.graphics;
    TVelinBoard board;
    RenderWholeMap(board, map, graphics, frame);
    WriteBoardPng(board, words[2]);
    return 0;
}

const KitCommand renderMap{"render-map", "GAME MAPID OUT.png [--frame N]",
                           "draw a whole map (both layers and the events) at a frame count into a PNG", &runRenderMap};

} // namespace
