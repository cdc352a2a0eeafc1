// The shared library as the runtime sees it: opened by path, every export looked up by name.
#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {
// dlsym looks for these exact spellings, so renaming an export breaks the runtime's lookup even
// where everything still builds.
const char* const kExports[] = {
    "TonvexCreate",          "TonvexInitMidi",        "TonvexInitWave",       "TonvexRelease",
    "TonvexTermWave",        "TonvexPlayMusic",       "TonvexFadeInMusic",    "TonvexFadeOutMusic",
    "TonvexStopMusic",       "TonvexSetMusicVolume",  "TonvexSetMusicSpeed",  "TonvexSetMusicPanpot",
    "TonvexGetMusicPlaying", "TonvexGetMusicLooping", "TonvexPlaySoundEx",    "TonvexStopSound",
    "TonvexReserveSound",    "TonvexCancelSound",     "TonvexGetMidiTick",    "TonvexGetVersion",
    "TonvexTermMidi",        "TonvexCheckValidMidi",  "TonvexCheckValidWave", "TonvexPlaySound",
    "TonvexCacheSound",
};

class Library {
public:
    // RTLD_NOW resolves every function at once, so an unresolved one fails the load here and not
    // in the middle of a test. RTLD_LOCAL keeps the library's names out of the global scope.
    Library() : m_handle(dlopen(TONVEX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (m_handle) {
            dlclose(m_handle);
        }
    }
    bool loaded() const { return m_handle != nullptr; }
    // Gives null for an unknown name. Nothing checks F against the real function, so the caller
    // must state the right signature, and loaded() must be true first.
    template <typename F> F* get(const char* name) { return reinterpret_cast<F*>(dlsym(m_handle, name)); }

private:
    void* m_handle;
};
} // namespace

TEST(TonvexExports, AllTwentyFiveNamesAreExported)
{
    Library lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    EXPECT_EQ(std::size(kExports), 25u);
    for (const char* name : kExports) {
        // Only the address is compared and nothing is called, so void() will do for every
        // signature.
        EXPECT_NE(lib.get<void()>(name), nullptr) << name;
    }
    EXPECT_EQ(std::string(TONVEX_LIBRARY_PATH).substr(std::string(TONVEX_LIBRARY_PATH).rfind('/') + 1),
              "libtonvex.so");
}

TEST(TonvexExports, RuntimeSequenceWritesAWaveFileAndEveryCallIsSafe)
{
    // Declared before the library, so the library is closed before the folder with its recording
    // is deleted.
    tonvex::test::TempFolder dir{"tonvex-test"};
    std::string out = dir.file("out.wav");
    // Set before the library is opened, so the value is in place whenever the library reads it.
    setenv("TONVEX_OUTPUT", ("wav:" + out).c_str(), 1);
    Library lib;
    ASSERT_TRUE(lib.loaded()) << dlerror();
    auto call = [&](const char* name) { lib.get<int32_t()>(name)(); };
    auto callPath = [&](const char* name, const char* path) { lib.get<void(const char*)>(name)(path); };
    auto callInt = [&](const char* name, int32_t v) { lib.get<void(int32_t)>(name)(v); };

    // Before TonvexCreate every call is accepted and queries give 0.
    callPath("TonvexPlayMusic", "nothing.mid");
    EXPECT_EQ(lib.get<int32_t()>("TonvexGetMusicPlaying")(), 0);

    EXPECT_EQ(lib.get<int32_t()>("TonvexCreate")(), 1);
    call("TonvexInitMidi");
    EXPECT_EQ(lib.get<int32_t()>("TonvexInitWave")(), 1);
    std::string music = dir.file("m.wav");
    tonvex::test::writeFileBytes(music, tonvex::test::makeWave(44100, 1, 16, std::vector<int>(44100, 100)));
    callPath("TonvexPlayMusic", music.c_str());
    callInt("TonvexFadeInMusic", 0);
    callInt("TonvexSetMusicVolume", 100);
    callInt("TonvexSetMusicSpeed", 100);
    callInt("TonvexSetMusicPanpot", 50);
    EXPECT_EQ(lib.get<int32_t()>("TonvexGetMusicPlaying")(), 1);
    EXPECT_EQ(lib.get<int32_t()>("TonvexGetMidiTick")(), 0);
    EXPECT_EQ(lib.get<int32_t(const char*)>("TonvexCheckValidWave")(music.c_str()), 1);
    // The same file passes as WAVE and fails as MIDI, so the two checks really look at the format.
    EXPECT_EQ(lib.get<int32_t(const char*)>("TonvexCheckValidMidi")(music.c_str()), 0);
    EXPECT_EQ(lib.get<int32_t()>("TonvexGetVersion")(), 0x0100);
    // Null paths must be accepted without a crash, for music here and for sounds in the next call.
    callPath("TonvexPlayMusic", nullptr);
    lib.get<void(const char*, int32_t, int32_t, int32_t)>("TonvexPlaySoundEx")(nullptr, 100, 100, 50);
    callPath("TonvexReserveSound", music.c_str());
    callPath("TonvexCancelSound", music.c_str());
    callPath("TonvexCacheSound", music.c_str());
    callPath("TonvexPlaySound", music.c_str());
    call("TonvexStopSound");
    call("TonvexTermWave");
    // Opens the output again after it was closed, so the calls that follow run against a reopened
    // one.
    call("TonvexInitWave");
    callInt("TonvexFadeOutMusic", 0);
    call("TonvexStopMusic");
    call("TonvexTermMidi");
    call("TonvexRelease");
    // The second release finds nothing left to free and must still return normally.
    call("TonvexRelease");
    unsetenv("TONVEX_OUTPUT");

    // Whatever real time passed was written as a well-formed file.
    auto samples = tonvex::test::readWaveSamples(out);
    // This test leaves the clock setting alone, so the length cannot be predicted; an even count
    // shows only that every stereo frame is whole.
    EXPECT_EQ(samples.size() % 2, 0u);
}
