/*
 * Loads the audio library with dlopen and forwards each audio operation to it through function
 * pointers found by name. One process-wide Binding holds the library handle, the pointers and the
 * optional call log. TonvexLoad fills the pointers and TonvexUnload clears them; in between, an
 * operation writes its log line and then calls its pointer if that is not null. Logging works
 * without a library, so a run with no audio can still record what the game asked for.
 */
#include "runtime/audio/Tonvex.h"

#include "runtime/app/AssetPaths.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

using VoidFn = void (*)();
using IntFn = int (*)();
using PathFn = void (*)(const char*);
using PathIntFn = int (*)(const char*);
using ValueFn = void (*)(int);
using SoundExFn = void (*)(const char*, int, int, int);

// The slots for the library's functions. Null marks a function the library lacks, and all are null
// while no library is loaded.
struct Exports {
    VoidFn create, initMidi, initWave, release, termWave, termMidi;
    PathFn playMusic;
    ValueFn fadeInMusic, fadeOutMusic;
    VoidFn stopMusic;
    ValueFn setMusicVolume, setMusicSpeed, setMusicPanpot;
    IntFn getMusicPlaying, getMusicLooping;
    SoundExFn playSoundEx;
    VoidFn stopSound;
    PathFn reserveSound, cancelSound;
    IntFn getMidiTick, getVersion;
    PathIntFn checkValidMidi, checkValidWave;
    PathFn playSound, cacheSound;
    ValueFn advanceClock; // not one of the 25: headless runs only
};

// The mutex guards the log file alone; the handle, the pointers and the count are read and written
// without a lock, so loading and unloading must not overlap with audio calls on other threads.
struct Binding {
    void* handle = nullptr;
    Exports exports{};
    int bound = 0;
    std::FILE* log = nullptr;
    std::mutex logMutex;
};

Binding& binding()
{
    // Built on first use, so the binding is ready even if a call comes from another file's static
    // initialisation.
    static Binding b;
    return b;
}

// Looks up one function by its exact exported name and counts it when found. The signature is
// taken on trust from the slot's type, as dlsym gives an untyped address.
template <typename Fn> void bind(Fn& slot, const char* name)
{
    slot = reinterpret_cast<Fn>(dlsym(binding().handle, name));
    if (slot != nullptr) {
        ++binding().bound;
    }
}

void bindAll()
{
    Exports& e = binding().exports;
    // The count starts afresh so that loading another library does not add to the previous total.
    binding().bound = 0;
    bind(e.create, "TonvexCreate");
    bind(e.initMidi, "TonvexInitMidi");
    bind(e.initWave, "TonvexInitWave");
    bind(e.release, "TonvexRelease");
    bind(e.termWave, "TonvexTermWave");
    bind(e.termMidi, "TonvexTermMidi");
    bind(e.playMusic, "TonvexPlayMusic");
    bind(e.fadeInMusic, "TonvexFadeInMusic");
    bind(e.fadeOutMusic, "TonvexFadeOutMusic");
    bind(e.stopMusic, "TonvexStopMusic");
    bind(e.setMusicVolume, "TonvexSetMusicVolume");
    bind(e.setMusicSpeed, "TonvexSetMusicSpeed");
    bind(e.setMusicPanpot, "TonvexSetMusicPanpot");
    bind(e.getMusicPlaying, "TonvexGetMusicPlaying");
    bind(e.getMusicLooping, "TonvexGetMusicLooping");
    bind(e.playSoundEx, "TonvexPlaySoundEx");
    bind(e.stopSound, "TonvexStopSound");
    bind(e.reserveSound, "TonvexReserveSound");
    bind(e.cancelSound, "TonvexCancelSound");
    bind(e.getMidiTick, "TonvexGetMidiTick");
    bind(e.getVersion, "TonvexGetVersion");
    bind(e.checkValidMidi, "TonvexCheckValidMidi");
    bind(e.checkValidWave, "TonvexCheckValidWave");
    bind(e.playSound, "TonvexPlaySound");
    bind(e.cacheSound, "TonvexCacheSound");
    // Looked up without bind() so that it stays out of the count: a library with the full set and
    // this extra function still reports 25.
    e.advanceClock = reinterpret_cast<ValueFn>(dlsym(binding().handle, "TonvexAdvanceClock"));
}

// One log line: the operation's name, then its arguments (strings in quotes, as raw bytes).
void logCall(const char* name, const std::string* path = nullptr, std::initializer_list<int> values = {})
{
    Binding& b = binding();
    // Held for the whole line, so lines from two threads cannot mix and TonvexSetLog cannot close
    // the file halfway through one.
    std::lock_guard lock(b.logMutex);
    if (b.log == nullptr) {
        return;
    }
    std::fputs(name, b.log);
    if (path != nullptr) {
        std::fprintf(b.log, " \"%s\"", path->c_str());
    }
    for (int v : values) {
        std::fprintf(b.log, " %d", v);
    }
    std::fputc('\n', b.log);
    // Flushed per line so that a reader sees each call at once and a crash loses none already
    // logged.
    std::fflush(b.log);
}

void callVoid(VoidFn fn, const char* name)
{
    // Logged before the call and whether or not the function exists, so the log shows requests,
    // not successes. The other call helpers keep this order too.
    logCall(name);
    if (fn != nullptr) {
        fn();
    }
}

int callInt(IntFn fn, const char* name)
{
    logCall(name);
    // The 0 for an absent function looks the same to the caller as a 0 returned by the library.
    return fn != nullptr ? fn() : 0;
}

void callPath(PathFn fn, const char* name, const std::string& path)
{
    logCall(name, &path);
    if (fn != nullptr) {
        fn(path.c_str());
    }
}

void callValue(ValueFn fn, const char* name, int value)
{
    logCall(name, nullptr, {value});
    if (fn != nullptr) {
        fn(value);
    }
}

} // namespace

bool TonvexLoad(const std::string& folder)
{
    Binding& b = binding();
    // A loaded library is kept, whatever folder is passed; switching to another one needs
    // TonvexUnload first.
    if (b.handle != nullptr) {
        return true;
    }
    // RTLD_NOW makes a library with unresolved functions fail here instead of in the middle of a
    // game; RTLD_LOCAL keeps its symbols from being used to resolve libraries loaded later.
    b.handle = dlopen(kTonvexLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (b.handle == nullptr) {
        // The run path names the program's own folder, but a dlopen made through an interposing
        // library (a sanitizer's) does not see it: look beside the program explicitly.
        std::error_code ec;
        // The error code form does not throw. If the link cannot be read, ec is set and both
        // places below are skipped.
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
        // Beside it in the build tree, in its private folder once installed.
        for (const char* place : {".", "../lib/norvale"}) {
            // The handle test stops the search at the first hit. A program at /usr/bin/game tries
            // /usr/bin/./libtonvex.so, then /usr/bin/../lib/norvale/libtonvex.so.
            if (!ec && b.handle == nullptr) {
                b.handle = dlopen((program.parent_path() / place / kTonvexLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
            }
        }
    }
    if (b.handle == nullptr && !folder.empty()) {
        b.handle = dlopen((IncludeDelimiter(folder) + kTonvexLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (b.handle == nullptr) {
        return false;
    }
    bindAll();
    return true;
}

bool TonvexLoaded()
{
    return binding().handle != nullptr;
}

void TonvexUnload()
{
    Binding& b = binding();
    if (b.handle != nullptr) {
        dlclose(b.handle);
        b.handle = nullptr;
    }
    // The pointers lead into the library just released, so they are cleared; later operations then
    // do nothing or give 0. The log is left open.
    b.exports = {};
    b.bound = 0;
}

int TonvexBoundExports()
{
    return binding().bound;
}

bool TonvexSetLog(const std::string& path)
{
    Binding& b = binding();
    std::lock_guard lock(b.logMutex);
    // The old log is closed before the new one opens, so a failed open leaves logging off rather
    // than going on in the old file. Opening with "w" empties an existing file, even when the same
    // path is given again.
    if (b.log != nullptr) {
        std::fclose(b.log);
        b.log = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    b.log = std::fopen(path.c_str(), "w");
    return b.log != nullptr;
}

// Reads the slot afresh at each call, so operations follow a reload without keeping stale
// pointers.
#define TONVEX_EXPORT(field) binding().exports.field

void TonvexCreate()
{
    callVoid(TONVEX_EXPORT(create), "TonvexCreate");
}
void TonvexInitMidi()
{
    callVoid(TONVEX_EXPORT(initMidi), "TonvexInitMidi");
}
void TonvexInitWave()
{
    callVoid(TONVEX_EXPORT(initWave), "TonvexInitWave");
}
void TonvexRelease()
{
    callVoid(TONVEX_EXPORT(release), "TonvexRelease");
}
void TonvexTermWave()
{
    callVoid(TONVEX_EXPORT(termWave), "TonvexTermWave");
}
void TonvexTermMidi()
{
    callVoid(TONVEX_EXPORT(termMidi), "TonvexTermMidi");
}
void TonvexPlayMusic(const std::string& path)
{
    callPath(TONVEX_EXPORT(playMusic), "TonvexPlayMusic", path);
}
void TonvexFadeInMusic(int ms)
{
    callValue(TONVEX_EXPORT(fadeInMusic), "TonvexFadeInMusic", ms);
}
void TonvexFadeOutMusic(int ms)
{
    callValue(TONVEX_EXPORT(fadeOutMusic), "TonvexFadeOutMusic", ms);
}
void TonvexStopMusic()
{
    callVoid(TONVEX_EXPORT(stopMusic), "TonvexStopMusic");
}
void TonvexSetMusicVolume(int v)
{
    callValue(TONVEX_EXPORT(setMusicVolume), "TonvexSetMusicVolume", v);
}
void TonvexSetMusicSpeed(int v)
{
    callValue(TONVEX_EXPORT(setMusicSpeed), "TonvexSetMusicSpeed", v);
}
void TonvexSetMusicPanpot(int v)
{
    callValue(TONVEX_EXPORT(setMusicPanpot), "TonvexSetMusicPanpot", v);
}
int TonvexGetMusicPlaying()
{
    return callInt(TONVEX_EXPORT(getMusicPlaying), "TonvexGetMusicPlaying");
}
int TonvexGetMusicLooping()
{
    return callInt(TONVEX_EXPORT(getMusicLooping), "TonvexGetMusicLooping");
}
void TonvexStopSound()
{
    callVoid(TONVEX_EXPORT(stopSound), "TonvexStopSound");
}
void TonvexReserveSound(const std::string& p)
{
    callPath(TONVEX_EXPORT(reserveSound), "TonvexReserveSound", p);
}
void TonvexCancelSound(const std::string& p)
{
    callPath(TONVEX_EXPORT(cancelSound), "TonvexCancelSound", p);
}
int TonvexGetMidiTick()
{
    return callInt(TONVEX_EXPORT(getMidiTick), "TonvexGetMidiTick");
}
int TonvexGetVersion()
{
    return callInt(TONVEX_EXPORT(getVersion), "TonvexGetVersion");
}
void TonvexPlaySound(const std::string& p)
{
    callPath(TONVEX_EXPORT(playSound), "TonvexPlaySound", p);
}
void TonvexCacheSound(const std::string& p)
{
    callPath(TONVEX_EXPORT(cacheSound), "TonvexCacheSound", p);
}

void TonvexPlaySoundEx(const std::string& path, int volume, int tempo, int balance)
{
    // Written out by hand because no call helper takes a path together with three numbers; the
    // order is the same, log first and then the call.
    logCall("TonvexPlaySoundEx", &path, {volume, tempo, balance});
    if (SoundExFn fn = TONVEX_EXPORT(playSoundEx)) {
        fn(path.c_str(), volume, tempo, balance);
    }
}

int TonvexCheckValidMidi(const std::string& path)
{
    // Also written out, since it needs both a path argument and a result.
    logCall("TonvexCheckValidMidi", &path);
    PathIntFn fn = TONVEX_EXPORT(checkValidMidi);
    return fn != nullptr ? fn(path.c_str()) : 0;
}

int TonvexCheckValidWave(const std::string& path)
{
    logCall("TonvexCheckValidWave", &path);
    PathIntFn fn = TONVEX_EXPORT(checkValidWave);
    return fn != nullptr ? fn(path.c_str()) : 0;
}

void TonvexAdvanceClock(int microseconds)
{
    // Not logged: it is called every frame and says nothing about what the game plays.
    if (ValueFn fn = TONVEX_EXPORT(advanceClock)) {
        fn(microseconds);
    }
}
