/*
 * Draws one window or scene of a game into a PNG without opening a real window. runRenderWindow
 * checks the kind and sets up a KitGame, then one of the render functions puts its picture on the
 * board owned by the game's draw object. That shared board is saved only if the function returned
 * 0. The render functions also share the game's system state, which they fill in before they start
 * a window or scene.
 */
#include "kit/KitCommand.h"
#include "kit/KitNumbers.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/GameCodePage.h"
#include "runtime/app/MainLoop.h"
#include "runtime/app/Screenshot.h"
#include "runtime/app/StartupSettings.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/Clock.h"
#include "runtime/platform/CodePage.h"
#include "runtime/platform/Display.h"
#include "runtime/platform/KeyState.h"
#include "runtime/scenes/LS_GameEnvironment.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/scenes/LS_SaveFile.h"
#include "runtime/scenes/LS_Title.h"
#include "runtime/scenes/LS_Transition.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "runtime/velin/VelinDraw.h"
#include "runtime/velin/VelinSheet.h"

#include <cstdio>
#include <memory>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: norvale-kit render-window GAME KIND OUT.png ...\n"
                         "  message OUT.png LINE... [--frame N] [--position P] [--face NAME INDEX] [--right]\n"
                         "  transition OUT.png TYPE STEP [--erase]\n"
                         "  title OUT.png\n"
                         "  save OUT.png | load OUT.png\n");
    return 2;
}

// The game's database and state, a display without a window whose frames run back to back,
// and the scenes' environment over them.
struct KitGame {
    // The order of the members matters: draw is built from display, clock and keys, so they come
    // before it and are destroyed after it.
    NullDisplay display;
    ManualClock clock;
    KeyState keys;
    TVelinDraw draw{display, clock, keys};
    TLcfDataBase database;
    std::unique_ptr<TLcfgSaveData> save;
    NullMainLoopHost host;
    // Held by pointer, like save, so that it can be created in the constructor body once the
    // database is loaded and the code page applied.
    std::unique_ptr<TLcfGameEnvironment> environment;

    explicit KitGame(const std::string& folder)
    {
        SetGameFolder(folder);
        database.LoadFromFile(FindGameFile(TLcfDataBase::kFileName));
        ApplyGameCodePage(database);
        save = std::make_unique<TLcfgSaveData>();
        environment = std::make_unique<TLcfGameEnvironment>(host);
        // Registers a plain pointer; this object keeps the ownership, and its destructor withdraws
        // the pointer.
        SetSceneEnvironment(environment.get());
        draw.SetFrameRate(60);
        draw.SetMaxLag(20);
        draw.SetPacing(FramePacing::None);
        draw.Start();
        draw.Board().Brightness = 100;
    }
    // The body runs before the members are destroyed, so the registered pointer is cleared while
    // the environment still exists.
    ~KitGame() { SetSceneEnvironment(nullptr); }
    // A copy would share the registered environment, and destroying either object would withdraw
    // it for both.
    KitGame(const KitGame&) = delete;
    KitGame& operator=(const KitGame&) = delete;

    TLcfgSystem& system() { return save->System(); }
};

// A picture of the game's folder onto a board of the screen's size.
void pictureBoard(TVelinBoard& board, const std::string& name, std::string_view folder)
{
    board.SetSize(320, 240);
    TVelinSheet sheet;
    sheet.SetSize(320, 240);
    sheet.LoadFromFile(ResolveAsset(name, folder, PictureExtensions), RaiseErrors::Yes);
    board.Draw(0, 0, sheet, sheet.GetBounds());
}

int renderMessage(KitGame& game, const std::vector<std::string>& args)
{
    std::vector<std::string> lines;
    // -1 stands for an option that was not given: without --frame the page is typed to its end,
    // and without --position the window is drawn as in the menu.
    int frames = -1;
    int position = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        // Each option takes its branch only if its value is present and valid. Otherwise it falls
        // through to the test for a leading "--" further down, so --position 3 ends in usage().
        if (args[i] == "--frame" && i + 1 < args.size() && parseInt(args[i + 1], frames)) {
            ++i;
        } else if (args[i] == "--position" && i + 1 < args.size() && parseInt(args[i + 1], position) && position >= 0 &&
                   position <= 2) {
            ++i;
        } else if (args[i] == "--face" && i + 2 < args.size() && parseInt(args[i + 2], game.system().FaceIndex)) {
            // The index has already been stored by parseInt in the condition, so only the name is
            // left to set, converted to the game's code page.
            game.system().FaceName = FromUtf8(args[i + 1], GameCodePage());
            game.system().EventMessageShown = 1;
            i += 2;
        } else if (args[i] == "--right") {
            game.system().FaceRight = 1;
        } else if (args[i].rfind("--", 0) == 0) {
            // Reached by any argument starting with "--" that no branch accepted, so a message
            // line cannot begin with two hyphens.
            return usage();
        } else {
            lines.push_back(FromUtf8(args[i], GameCodePage()));
        }
    }
    // Called after the loop, when the face options have all been read whatever their order.
    game.system().LoadFace();
    TLcfMessageWindow window;
    if (position >= 0) {
        // In the field, where the chosen position counts; the window as if already open.
        game.system().Scene = SceneNumber::Field;
        game.system().MessagePosition = position;
        game.system().MessageAvoidsParty = 0;
        window.OpenedBefore = true;
    } else {
        game.system().Scene = SceneNumber::Menu;
    }
    window.Start();
    for (const std::string& line : lines) {
        window.AddLine(line);
    }
    // Typing frame by frame: the given number, or until the page is typed.
    for (int n = 0; frames >= 0 ? n < frames : !window.Typed() && n < 10000; ++n) {
        // With --frame 12 this runs 12 times, and with --frame 0 not at all. Without a frame
        // number it ends when Typed() is true, or after 10000 updates so that an unfinished page
        // cannot loop forever.
        window.Update();
    }
    TVelinBoard& board = game.draw.Board();
    board.Clear();
    window.Draw(board);
    return 0;
}

int renderTransition(KitGame& game, const std::vector<std::string>& args)
{
    int type = 0, step = 0;
    // Accepts TYPE and STEP, with STEP from 0 to kSteps - 1, and as a third argument nothing but
    // --erase.
    if (args.size() < 2 || !parseInt(args[0], type) || !parseInt(args[1], step) || step < 0 ||
        step >= TLcfTransition::kSteps || (args.size() == 3 && args[2] != "--erase") || args.size() > 3) {
        return usage();
    }
    // After the check above a third argument can only be --erase, so two arguments mean showing.
    bool showing = args.size() == 2;
    // Showing brings the title in over the game-over picture; erasing takes the title away.
    TVelinBoard oldPicture, newPicture;
    const TLcfSystem& pictures = game.database.System;
    if (showing) {
        pictureBoard(oldPicture, pictures.GameOverPicture, AssetFolder::GameOver);
        pictureBoard(newPicture, pictures.TitlePicture, AssetFolder::Title);
    } else {
        pictureBoard(oldPicture, pictures.TitlePicture, AssetFolder::Title);
        // Erasing has no second picture, so the new board only gets its size.
        newPicture.SetSize(320, 240);
    }
    TVelinBoard& screen = game.draw.Board();
    // The screen starts out as the old picture, which the transition steps then change.
    screen.CopyBoard(0, 0, oldPicture, oldPicture.GetBounds());
    // Type 0 is the cross-fade, which is drawn by its own function and needs no TLcfTransition.
    if (type == 0) {
        CrossFadeStep(screen, oldPicture, newPicture, step);
        return 0;
    }
    // The mosaic's phase is the middle one, so that a render is the same every time.
    TLcfTransition transition(type, showing, oldPicture, newPicture, TPoint{160, 120}, [](int n) { return n / 2; });
    // Types that accumulate build on what earlier steps left on the screen, so STEP 5 runs steps 0
    // to 5, six calls in all. The others draw step 5 alone.
    for (int s = TLcfTransition::Accumulates(type) ? 0 : step; s <= step; ++s) {
        transition.Step(screen, s);
    }
    return 0;
}

int renderTitle(KitGame& game)
{
    ShowLogo = false;
    ShowTitle = true;
    game.system().Scene = SceneNumber::Title;
    TLcfTitleScene title(game.draw);
    title.Initialize();
    // Gives the command window up to 20 updates to open, then draws the title in whatever state it
    // has reached.
    for (int i = 0; i < 20 && !title.CommandWindow().IsOpen(); ++i) {
        title.Update();
    }
    title.Draw(game.draw.Board());
    return 0;
}

// Serves both the save and the load kind, which differ only in saveMode. The flag is set after
// Initialize and before the single Update that precedes drawing.
int renderSaveScreen(KitGame& game, bool saveMode)
{
    game.system().Scene = SceneNumber::SaveFile;
    TLcfSaveFileScene scene(game.draw);
    scene.Initialize();
    scene.SaveMode = saveMode;
    scene.Update();
    scene.Draw(game.draw.Board());
    return 0;
}

// Draws a window or a scene of a game as the runtime would show it.
int runRenderWindow(const std::vector<std::string>& args)
{
    // Folder, kind and output path are required, which also keeps args.begin() + 3 within the
    // list.
    if (args.size() < 3) {
        return usage();
    }
    const std::string& kind = args[1];
    const std::string& out = args[2];
    std::vector<std::string> rest(args.begin() + 3, args.end());
    // The kind and any surplus arguments are checked before KitGame is built, so a typing mistake
    // does not load a database first.
    if (kind != "message" && kind != "transition" && kind != "title" && kind != "save" && kind != "load") {
        return usage();
    }
    if ((kind == "title" || kind == "save" || kind == "load") && !rest.empty()) {
        return usage();
    }
    KitGame game(args[0]);
    // The last branch takes both save and load, as the earlier check lets no other kind through.
    int code = kind == "message"      ? renderMessage(game, rest)
               : kind == "transition" ? renderTransition(game, rest)
               : kind == "title"      ? renderTitle(game)
                                      : renderSaveScreen(game, kind == "save");
    // A render function that returned usage() leaves the output file untouched. The board belongs
    // to game, so it has to be written while game is still in scope.
    if (code == 0) {
        WriteBoardPng(game.draw.Board(), out);
    }
    return code;
}

const KitCommand renderWindow{"render-window", "GAME KIND OUT.png ...",
                              "draw a message at a typing frame, a transition step, the title or the save screen "
                              "into a PNG",
                              &runRenderWindow};

} // namespace
