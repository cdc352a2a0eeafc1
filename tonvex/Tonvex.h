#pragma once

// The exports of libtonvex.so, the audio library the runtime loads by name and calls through
// function references. Paths are zero-terminated byte strings (Shift-JIS names are passed on as
// they are); integers are 32-bit. Commands return nothing; the start-up calls return 1 on
// success and 0 on failure (the runtime ignores it); queries return an integer, 0 meaning "no".
// Every call is safe at any time, also before TonvexCreate or after TonvexRelease.

#include <cstdint>

#if defined(__GNUC__)
#define TONVEX_EXPORT __attribute__((visibility("default")))
#else
#define TONVEX_EXPORT
#endif

extern "C" {

// Start-up, in this order, and shutdown.
TONVEX_EXPORT int32_t TonvexCreate();
TONVEX_EXPORT int32_t TonvexInitMidi();
TONVEX_EXPORT int32_t TonvexInitWave();
TONVEX_EXPORT void TonvexRelease();
// Closes the output device (a movie needs it); TonvexInitWave opens it again. Calls in between
// are accepted and silent; sounds stop, the music waits.
TONVEX_EXPORT void TonvexTermWave();
TONVEX_EXPORT void TonvexTermMidi();

// Music: one voice, MIDI or WAVE, always looping.
TONVEX_EXPORT void TonvexPlayMusic(const char* path);
TONVEX_EXPORT void TonvexFadeInMusic(int32_t milliseconds);
TONVEX_EXPORT void TonvexFadeOutMusic(int32_t milliseconds); // 0 stops at once
TONVEX_EXPORT void TonvexStopMusic();
TONVEX_EXPORT void TonvexSetMusicVolume(int32_t volume);  // 0-100 percent
TONVEX_EXPORT void TonvexSetMusicSpeed(int32_t tempo);    // 50-150 percent
TONVEX_EXPORT void TonvexSetMusicPanpot(int32_t balance); // 0 left, 50 centre, 100 right
TONVEX_EXPORT int32_t TonvexGetMusicPlaying();
TONVEX_EXPORT int32_t TonvexGetMusicLooping();
TONVEX_EXPORT int32_t TonvexGetMidiTick(); // ticks of the file's own resolution, 0 for WAVE or none

// Sound effects: at least 16 overlap; a new one beyond that replaces the oldest.
TONVEX_EXPORT void TonvexPlaySoundEx(const char* path, int32_t volume, int32_t tempo, int32_t balance);
TONVEX_EXPORT void TonvexPlaySound(const char* path); // volume 100, tempo 100, centre
TONVEX_EXPORT void TonvexStopSound();
TONVEX_EXPORT void TonvexReserveSound(const char* path); // decode now and keep until cancelled
TONVEX_EXPORT void TonvexCancelSound(const char* path);
TONVEX_EXPORT void TonvexCacheSound(const char* path); // decode now, kept while the cache has room

// Queries that play nothing.
TONVEX_EXPORT int32_t TonvexGetVersion(); // 0x0100 = 1.0
TONVEX_EXPORT int32_t TonvexCheckValidMidi(const char* path);
TONVEX_EXPORT int32_t TonvexCheckValidWave(const char* path);

// Not one of the 25: with TONVEX_CLOCK=manual and no device, the mixer's clock moves only by
// these steps (a headless runtime calls it once a frame, so its replays do not depend on time).
TONVEX_EXPORT void TonvexAdvanceClock(int32_t microseconds);
}
