// The library's exports: thin guards around the one engine. Every call takes the same lock (the
// runtime calls from one thread, so it is never contended there), survives a null path, and never
// lets an exception out into the caller.
#include "tonvex/Tonvex.h"

#include "tonvex/Diagnostics.h"
#include "tonvex/Engine.h"

#include <exception>
#include <memory>
#include <mutex>

namespace {
// Held for the whole of a guarded call, so two exports cannot be inside the engine together.
std::mutex g_lock;
// Null until TonvexCreate succeeds and again after TonvexRelease; guarded treats null as an
// ordinary state, not an error.
std::unique_ptr<tonvex::Engine> g_engine;

constexpr int32_t kVersion = 0x0100;

// Runs call on the engine under the lock. The fallback comes back both when there is no engine and
// when call throws, so the caller cannot tell these two apart.
template <typename Result, typename Call> Result guarded(const char* name, Result fallback, Call call)
{
    // The lock is taken inside the try block: a failure to lock is caught too, and unwinding has
    // already released the lock when the problem is reported.
    try {
        std::lock_guard guard(g_lock);
        if (!g_engine) {
            return fallback;
        }
        return call(*g_engine);
    } catch (const std::exception& e) {
        tonvex::reportProblem(name, e.what());
    } catch (...) {
        tonvex::reportProblem(name, "unexpected failure");
    }
    return fallback;
}

// Passes a dummy int through guarded, which needs a value to return. Capturing by reference is
// enough because the lambda has finished before guarded returns.
template <typename Call> void guardedVoid(const char* name, Call call)
{
    guarded<int>(name, 0, [&](tonvex::Engine& engine) {
        call(engine);
        return 0;
    });
}

// A std::string must not be built from null, so null becomes the empty path. The exports call this
// inside their lambdas, where guarded also catches a failed allocation.
std::string pathOf(const char* path)
{
    return path ? std::string(path) : std::string();
}
} // namespace

extern "C" {

// Does not use guarded, which gives up when there is no engine. Calling it again returns 1 and
// keeps the existing engine without reading the environment anew; if construction throws, g_engine
// stays null and a later call can try again.
int32_t TonvexCreate()
{
    try {
        std::lock_guard guard(g_lock);
        if (!g_engine) {
            g_engine = std::make_unique<tonvex::Engine>(tonvex::engineOptionsFromEnvironment());
        }
        return 1;
    } catch (const std::exception& e) {
        tonvex::reportProblem("TonvexCreate", e.what());
    } catch (...) {
        tonvex::reportProblem("TonvexCreate", "unexpected failure");
    }
    return 0;
}

int32_t TonvexInitMidi()
{
    return guarded<int32_t>("TonvexInitMidi", 0, [](tonvex::Engine& e) { return e.initMidi() ? 1 : 0; });
}

int32_t TonvexInitWave()
{
    return guarded<int32_t>("TonvexInitWave", 0, [](tonvex::Engine& e) { return e.initWave() ? 1 : 0; });
}

void TonvexRelease()
{
    try {
        // Declared outside the inner block so that the engine outlives the lock. It is moved out
        // under the lock and destroyed after the unlock: calls already running have finished by
        // then, and later ones find null instead of waiting for the teardown.
        std::unique_ptr<tonvex::Engine> engine;
        {
            std::lock_guard guard(g_lock);
            engine = std::move(g_engine);
        }
        engine.reset();
    } catch (...) {
        tonvex::reportProblem("TonvexRelease", "unexpected failure");
    }
}

void TonvexTermWave()
{
    guardedVoid("TonvexTermWave", [](tonvex::Engine& e) { e.termWave(); });
}

void TonvexTermMidi()
{
    guardedVoid("TonvexTermMidi", [](tonvex::Engine& e) { e.termMidi(); });
}

void TonvexPlayMusic(const char* path)
{
    guardedVoid("TonvexPlayMusic", [&](tonvex::Engine& e) { e.playMusic(pathOf(path)); });
}

void TonvexFadeInMusic(int32_t milliseconds)
{
    guardedVoid("TonvexFadeInMusic", [&](tonvex::Engine& e) { e.fadeInMusic(milliseconds); });
}

void TonvexFadeOutMusic(int32_t milliseconds)
{
    guardedVoid("TonvexFadeOutMusic", [&](tonvex::Engine& e) { e.fadeOutMusic(milliseconds); });
}

void TonvexStopMusic()
{
    guardedVoid("TonvexStopMusic", [](tonvex::Engine& e) { e.stopMusic(); });
}

void TonvexSetMusicVolume(int32_t volume)
{
    guardedVoid("TonvexSetMusicVolume", [&](tonvex::Engine& e) { e.setMusicVolume(volume); });
}

void TonvexSetMusicSpeed(int32_t tempo)
{
    guardedVoid("TonvexSetMusicSpeed", [&](tonvex::Engine& e) { e.setMusicSpeed(tempo); });
}

void TonvexSetMusicPanpot(int32_t balance)
{
    guardedVoid("TonvexSetMusicPanpot", [&](tonvex::Engine& e) { e.setMusicPanpot(balance); });
}

int32_t TonvexGetMusicPlaying()
{
    return guarded<int32_t>("TonvexGetMusicPlaying", 0, [](tonvex::Engine& e) { return e.musicPlaying() ? 1 : 0; });
}

int32_t TonvexGetMusicLooping()
{
    return guarded<int32_t>("TonvexGetMusicLooping", 0, [](tonvex::Engine& e) { return e.musicLooping() ? 1 : 0; });
}

// A result of 0 can mean tick 0, no engine or a failure.
int32_t TonvexGetMidiTick()
{
    return guarded<int32_t>("TonvexGetMidiTick", 0, [](tonvex::Engine& e) { return e.midiTick(); });
}

void TonvexPlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance)
{
    guardedVoid("TonvexPlaySoundEx", [&](tonvex::Engine& e) { e.playSound(pathOf(path), volume, tempo, balance); });
}

void TonvexPlaySound(const char* path)
{
    guardedVoid("TonvexPlaySound", [&](tonvex::Engine& e) { e.playSound(pathOf(path), 100, 100, 50); });
}

void TonvexStopSound()
{
    guardedVoid("TonvexStopSound", [](tonvex::Engine& e) { e.stopSound(); });
}

void TonvexReserveSound(const char* path)
{
    guardedVoid("TonvexReserveSound", [&](tonvex::Engine& e) { e.reserveSound(pathOf(path)); });
}

void TonvexCancelSound(const char* path)
{
    guardedVoid("TonvexCancelSound", [&](tonvex::Engine& e) { e.cancelSound(pathOf(path)); });
}

void TonvexCacheSound(const char* path)
{
    guardedVoid("TonvexCacheSound", [&](tonvex::Engine& e) { e.cacheSound(pathOf(path)); });
}

// Needs neither the lock nor an engine, so it can be called before TonvexCreate.
int32_t TonvexGetVersion()
{
    return kVersion;
}

// The check is a method of the engine, so before TonvexCreate even a good file gives 0.
int32_t TonvexCheckValidMidi(const char* path)
{
    return guarded<int32_t>("TonvexCheckValidMidi", 0,
                            [&](tonvex::Engine& e) { return e.checkValidMidi(pathOf(path)) ? 1 : 0; });
}

// The step is widened to 64 bits for the engine; one call can cover at most 2,147,483,647
// microseconds, nearly 36 minutes.
void TonvexAdvanceClock(int32_t microseconds)
{
    guardedVoid("TonvexAdvanceClock", [&](tonvex::Engine& e) { e.advanceTime(microseconds); });
}

int32_t TonvexCheckValidWave(const char* path)
{
    return guarded<int32_t>("TonvexCheckValidWave", 0,
                            [&](tonvex::Engine& e) { return e.checkValidWave(pathOf(path)) ? 1 : 0; });
}
}
