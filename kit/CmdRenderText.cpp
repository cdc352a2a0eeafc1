/*
 * Renders a line of text into a PNG with a game's own system graphic. The arguments are sorted
 * into options and three plain words, then the folder, the database and the code page are set up
 * in that order, because each step needs the one before it. The text is converted only after that,
 * since FromUtf8 is given the game's code page.
 */
#include "kit/KitCommand.h"
#include "kit/KitNumbers.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameCodePage.h"
#include "runtime/app/Screenshot.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/graphics/GR_MapRender.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/platform/CodePage.h"
#include "runtime/velin/VelinBoard.h"

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: norvale-kit render-text GAME TEXT OUT.png [--colour C] [--mincho]\n");
    return 2;
}

// Draws one line of text (given in UTF-8, drawn in the game's code page) in a window of the
// game's system graphic.
int runRenderText(const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    int colour = 0;
    bool mincho = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--colour") {
            // The colour must be a number from 0 to 19; 20 or a missing value leads to usage().
            if (i + 1 >= args.size() || !parseInt(args[i + 1], colour) || colour < 0 || colour > 19) {
                return usage();
            }
            ++i;
        } else if (args[i] == "--mincho") {
            mincho = true;
        } else {
            // Options may stand anywhere. An unknown one lands here as a plain word, so beside the
            // three expected words it makes four and fails the count below.
            words.push_back(args[i]);
        }
    }
    if (words.size() != 3) {
        return usage();
    }
    SetGameFolder(words[0]);
    TLcfDataBase database;
    database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
    ApplyGameCodePage(database);
    TLcfSystemGraphic system;
    system.Load(database.System.SystemGraphic);
    system.TileBackground = database.System.WindowTiled != 0;
    system.SetFont(mincho);
    TVelinBoard board;
    RenderTextLine(board, system, FromUtf8(words[1], GameCodePage()), colour);
    WriteBoardPng(board, words[2]);
    return 0;
}

const KitCommand renderText{"render-text", "GAME TEXT OUT.png [--colour C] [--mincho]",
                            "draw one line of text with the game's system graphic into a PNG", &runRenderText};

} // namespace
