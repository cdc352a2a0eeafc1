// The system's music, sound, graphic and transition settings, music, sounds and movies, the
// permissions and the scenes without a result: save screen, menu, game over, return to title.
#include "runtime/script/ScriptCommandFamilies.h"

#include "runtime/app/AssetLookup.h"
#include "runtime/app/AssetPaths.h"
#include "runtime/app/MainLoop.h"
#include "runtime/audio/Tonvex.h"
#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptData.h"
#include "runtime/script/ScriptSceneHost.h"
#include "runtime/script/ScriptSceneState.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/velin/VelinDraw.h"

#include <cstdio>

namespace {

using Line = TLcfEventScriptLine;
using Frame = TLcfgScriptData;
using Scripter = TLcfgBaseScripter;

// The arguments after the name keep the order of the command line's parameters, so callers pass
// consecutive ones.
void fillMusic(TLcfMusic& music, const std::string& name, int32_t fadeIn, int32_t volume, int32_t tempo,
               int32_t balance)
{
    music.Name = name;
    music.FadeIn = fadeIn;
    music.Volume = volume;
    music.Tempo = tempo;
    music.Balance = balance;
}

void fillSound(TLcfSound& sound, const std::string& name, int32_t volume, int32_t tempo, int32_t balance)
{
    sound.Name = name;
    sound.Volume = volume;
    sound.Tempo = tempo;
    sound.Balance = balance;
}

// ---- system settings ----

void systemMusic(Scripter&, Frame&, const Line& line)
{
    // Slot 0 is the battle music: the database's list starts with the title music.
    const int32_t slot = line.Param(0);
    TLcfgSystem* system = SceneCommandSystem();
    // The upper bound is inclusive because it is the distance between two valid entries. Checking
    // it before the cast below keeps the result between BattleMusic and GameOverMusic.
    if (system == nullptr || slot < 0 || slot > TLcfSystem::GameOverMusic - TLcfSystem::BattleMusic) {
        return;
    }
    TLcfMusic music;
    fillMusic(music, line.Text, line.Param(1), line.Param(2), line.Param(3), line.Param(4));
    system->SetSystemMusic(static_cast<TLcfSystem::Music>(TLcfSystem::BattleMusic + slot), music);
}

void systemSound(Scripter&, Frame&, const Line& line)
{
    const int32_t slot = line.Param(0);
    TLcfgSystem* system = SceneCommandSystem();
    // Slots map directly to the sounds without an offset, and the bound is a count, so it is
    // exclusive, unlike the one for the music.
    if (system == nullptr || slot < 0 || slot >= TLcfgSystem::kSoundCount) {
        return;
    }
    TLcfSound sound;
    fillSound(sound, line.Text, line.Param(1), line.Param(2), line.Param(3));
    system->SetSystemSound(static_cast<TLcfSystem::Sound>(slot), sound);
}

void systemGraphic(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        system->SetSystemGraphic(line.Text, line.Param(0), line.Param(1));
    }
}

void screenTransition(Scripter&, Frame&, const Line& line)
{
    const int32_t slot = line.Param(0);
    TLcfgSystem* system = SceneCommandSystem();
    if (system == nullptr || slot < 0 || slot >= TLcfgSystem::kTransitionCount) {
        return;
    }
    system->SetSystemTransition(static_cast<TLcfSystem::Transition>(slot), static_cast<uint8_t>(line.Param(1)));
}

// ---- music, sounds, movies ----

void playMusic(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        TLcfMusic music;
        // The settings start at parameter 0 here; in systemMusic they start at 1, since the slot
        // comes first.
        fillMusic(music, line.Text, line.Param(0), line.Param(1), line.Param(2), line.Param(3));
        system->PlayMusic(music);
    }
}

void fadeOutMusic(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        system->FadeOutMusic(line.Param(0));
    }
}

void memorizeMusic(Scripter&, Frame&, const Line&)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        // Playback is not touched. There is one memorised entry, so memorising again replaces the
        // earlier one.
        TLcfgSystem::CopyMusic(system->MemorisedMusic, system->CurrentMusic);
    }
}

void playMemorizedMusic(Scripter&, Frame&, const Line&)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        // The fade-in is cleared in the memorised entry itself, so it stays 0 for later plays too,
        // until another music is memorised.
        system->MemorisedMusic.FadeIn = 0;
        system->PlayMusic(system->MemorisedMusic);
    }
}

void playSound(Scripter&, Frame&, const Line& line)
{
    // This name is a request for silence, not a file: the line's other parameters are ignored and
    // nothing is played.
    if (line.Text == kLcfSoundOff) {
        TonvexStopSound();
        return;
    }
    TLcfSound sound;
    fillSound(sound, line.Text, line.Param(0), line.Param(1), line.Param(2));
    TLcfgSystem::PlaySound(sound);
}

// The audio library's wave output back after a movie, with the menu sounds it had reserved.
struct WaveOutputBack {
    // May be null; the wave output is then still brought back, but no menu sounds are reserved.
    TLcfgSystem* system;
    // Being a destructor, this also runs when an exception leaves the movie's block. The output
    // has to be back before sounds are reserved on it.
    ~WaveOutputBack()
    {
        TonvexInitWave();
        if (system != nullptr) {
            system->ReserveMenuSounds();
        }
    }
};

void playMovie(Scripter&, Frame&, const Line& line)
{
    TLcfgSystem* system = SceneCommandSystem();
    // A wave music would fight the movie for the sound output: it stops and starts again from
    // the beginning afterwards. A MIDI music plays on.
    if (system != nullptr && IsRiffFile(TLcfgSystem::MusicPath(system->CurrentMusic.Name))) {
        system->FadeOutMusic(0);
    }
    const TLcfScriptServices& services = ScriptServices();
    // When parameter 0 is 1, the position parameters are variable ids: a 5 in parameter 1 takes x
    // from variable 5. Otherwise they are the coordinates themselves.
    const bool variables = line.Param(0) == 1;
    const int32_t x = variables ? services.Variable(line.Param(1)) : line.Param(1);
    const int32_t y = variables ? services.Variable(line.Param(2)) : line.Param(2);
    TLcfSceneCommandHost& host = SceneCommandHost();
    {
        // The guard on the next line pairs with this call. The inner block ends before the music
        // is played again below, so the wave output is back by then.
        TonvexTermWave();
        WaveOutputBack back{system};
        try {
            // Parameters 3 and 4 are passed on as constants even when the position comes from
            // variables.
            host.PlayMovie(ResolveAsset(line.Text, AssetFolder::Movie, MovieExtensions), x, y, line.Param(3),
                           line.Param(4));
        } catch (const EDirectShowError& e) {
            // A movie that cannot be played is skipped: a missing or damaged cut-scene must not
            // end the game. The reason goes to standard error.
            std::string reason = e.what();
            for (char& c : reason) {
                // A carriage return would move a terminal back to the start of the line, and the
                // rest of the reason would overwrite the movie's name.
                c = c == '\r' ? ' ' : c;
            }
            std::fprintf(stderr, "NORVALE_RT: movie %s skipped: %s\n", line.Text.c_str(), reason.c_str());
        }
        // Reached after a played and a skipped movie alike, while the wave output is still closed.
        host.UpdateInput();
    }
    if (system != nullptr) {
        // The fade-in is cleared in the current music itself, so music restarted after the movie
        // does not fade in again.
        system->CurrentMusic.FadeIn = 0;
        system->PlayMusic(system->CurrentMusic);
    }
}

// ---- permissions and scenes ----

void saveScreen(Scripter&, Frame&, const Line&)
{
    // The host prepares first, while the scene change has not yet been asked for.
    SceneCommandHost().PrepareSaveScreen();
    SetSceneCommandScene(SceneNumber::SaveFile);
}

void saveAllowed(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        system->SaveAllowed = static_cast<uint8_t>(line.Param(0));
    }
}

void openMenu(Scripter&, Frame&, const Line&)
{
    // MenuAllowed is not consulted here; the command asks for the menu whatever that permission
    // says.
    SetSceneCommandScene(SceneNumber::Menu);
}

void menuAllowed(Scripter&, Frame&, const Line& line)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        system->MenuAllowed = static_cast<uint8_t>(line.Param(0));
    }
}

void gameOver(Scripter&, Frame&, const Line&)
{
    if (TLcfgSystem* system = SceneCommandSystem()) {
        // This is the entry that systemMusic changes through its highest slot. Without a system
        // state only the music is left out; the fade and the scene change still follow.
        system->PlaySystemMusic(TLcfSystem::GameOverMusic);
    }
    // The fade applies to the scene being left, so it must come before the change of scene.
    SceneCommandHost().FadeOutCurrentScene(3);
    SetSceneCommandScene(SceneNumber::GameOver);
}

void returnToTitle(Scripter&, Frame&, const Line&)
{
    // Both stops go straight to the audio library, so they work without a system state. No scene
    // is set here: the host is asked for a reset instead.
    TonvexStopMusic();
    TonvexStopSound();
    SceneCommandHost().RequestReset();
}

} // namespace

// Ties the command codes found in event lines to the handlers above. The codes are part of the
// event data, so changing one leaves existing lines without their handler.
void RegisterSceneCommands(TLcfScriptCommandTable& table)
{
    table.Register(10660, systemMusic);
    table.Register(10670, systemSound);
    table.Register(10680, systemGraphic);
    table.Register(10690, screenTransition);
    table.Register(11510, playMusic);
    table.Register(11520, fadeOutMusic);
    table.Register(11530, memorizeMusic);
    table.Register(11540, playMemorizedMusic);
    table.Register(11550, playSound);
    table.Register(11560, playMovie);
    table.Register(11910, saveScreen);
    table.Register(11930, saveAllowed);
    table.Register(11950, openMenu);
    table.Register(11960, menuAllowed);
    table.Register(12420, gameOver);
    table.Register(12510, returnToTitle);
}
