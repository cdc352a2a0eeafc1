#pragma once

#include <string>

// The binding of the audio library libtonvex.so, loaded at run time and called through its
// exports looked up by name. An export the library lacks makes its operation do nothing (queries
// then give 0), and every operation is safe to call when no library is loaded.
//
// The exports, all extern "C" (paths are zero-terminated Shift-JIS strings, integers 32-bit):
//   int TonvexCreate(void); int TonvexInitMidi(void); int TonvexInitWave(void);
//   void TonvexRelease(void); void TonvexTermWave(void); void TonvexTermMidi(void);
//   void TonvexPlayMusic(const char* path); void TonvexFadeInMusic(int ms); void TonvexFadeOutMusic(int ms);
//   void TonvexStopMusic(void); void TonvexSetMusicVolume(int); void TonvexSetMusicSpeed(int);
//   void TonvexSetMusicPanpot(int); int TonvexGetMusicPlaying(void); int TonvexGetMusicLooping(void);
//   void TonvexPlaySoundEx(const char* path, int volume, int tempo, int balance); void TonvexStopSound(void);
//   void TonvexReserveSound(const char* path); void TonvexCancelSound(const char* path);
//   int TonvexGetMidiTick(void); int TonvexGetVersion(void); int TonvexCheckValidMidi(const char* path);
//   int TonvexCheckValidWave(const char* path); void TonvexPlaySound(const char* path);
//   void TonvexCacheSound(const char* path);
// Results the runtime ignores are bound as void, so a library returning a value there is fine.

inline constexpr const char* kTonvexLibraryName = "libtonvex.so";

// Loads the library unless it is loaded: by bare name first (beside the program through its run
// path, or the system's search), then from the program's own folder, then folder +
// "libtonvex.so" when a folder is given.
bool TonvexLoad(const std::string& folder);
bool TonvexLoaded();
// Frees the library (at exit; tests load another).
void TonvexUnload();
// How many of the 25 exports the loaded library has.
int TonvexBoundExports();

// Writes one line per audio call with its arguments to the file (empty path: no log), e.g.
//   TonvexPlaySoundEx "Sound/bell.wav" 100 100 50
// Returns false when the file cannot be written.
bool TonvexSetLog(const std::string& path);

void TonvexCreate();
void TonvexInitMidi();
void TonvexInitWave();
void TonvexRelease();
void TonvexTermWave();
void TonvexTermMidi();
void TonvexPlayMusic(const std::string& path);
void TonvexFadeInMusic(int milliseconds);
void TonvexFadeOutMusic(int milliseconds);
void TonvexStopMusic();
void TonvexSetMusicVolume(int volume);
void TonvexSetMusicSpeed(int speed);
void TonvexSetMusicPanpot(int panpot);
int TonvexGetMusicPlaying();
int TonvexGetMusicLooping();
void TonvexPlaySoundEx(const std::string& path, int volume, int tempo, int balance);
void TonvexStopSound();
void TonvexReserveSound(const std::string& path);
void TonvexCancelSound(const std::string& path);
int TonvexGetMidiTick();
int TonvexGetVersion();
int TonvexCheckValidMidi(const std::string& path);
int TonvexCheckValidWave(const std::string& path);
void TonvexPlaySound(const std::string& path);
void TonvexCacheSound(const std::string& path);
// Moves the audio library's manual clock on (TONVEX_CLOCK=manual, no device); a library without
// the call ignores it.
void TonvexAdvanceClock(int microseconds);
