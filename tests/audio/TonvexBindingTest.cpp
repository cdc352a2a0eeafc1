#include "runtime/audio/Tonvex.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string stubCalls()
{
    void* self = dlopen((std::string(TONVEX_STUB_DIR) + "/libtonvex.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (self == nullptr) {
        return "<not loaded>";
    }
    auto calls = reinterpret_cast<const char* (*)()>(dlsym(self, "TonvexStubCalls"));
    std::string result = calls != nullptr ? calls() : "<no TonvexStubCalls>";
    dlclose(self);
    return result;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(TonvexBinding, EveryOperationIsSafeWithoutALibrary)
{
    TonvexUnload();
    EXPECT_FALSE(TonvexLoaded());
    TonvexCreate();
    TonvexPlayMusic("Music/a.mid");
    TonvexPlaySoundEx("Sound/b.wav", 100, 100, 50);
    EXPECT_EQ(TonvexGetMusicPlaying(), 0);
    EXPECT_EQ(TonvexGetMidiTick(), 0);
    EXPECT_FALSE(TonvexLoad(""));
}

TEST(TonvexBinding, LoadsFromThePackageFolderAndSkipsMissingExports)
{
    TonvexUnload();
    ASSERT_FALSE(TonvexLoad("/nonexistent/folder"));
    // Without a trailing delimiter: one is inserted.
    ASSERT_TRUE(TonvexLoad(TONVEX_STUB_DIR));
    EXPECT_TRUE(TonvexLoaded());
    EXPECT_EQ(TonvexBoundExports(), 4);
    EXPECT_TRUE(TonvexLoad("/ignored")); // already loaded: nothing happens

    TonvexCreate();
    TonvexInitMidi(); // missing: nothing
    TonvexPlayMusic("Music/\x82\xA0.mid");
    TonvexPlaySoundEx("Sound/bell.wav", 80, 120, 30);
    TonvexStopMusic();
    EXPECT_EQ(TonvexGetMusicPlaying(), 7);
    EXPECT_EQ(TonvexGetMusicLooping(), 0);
    EXPECT_EQ(TonvexCheckValidWave("x.wav"), 0);
    EXPECT_EQ(stubCalls(), "Create;PlayMusic Music/\x82\xA0.mid;PlaySoundEx Sound/bell.wav 80 120 30;");
    TonvexUnload();
}

TEST(TonvexBinding, LogsOneLinePerCallWithItsArguments)
{
    std::string log = (std::filesystem::temp_directory_path() / ("tonvex-log-" + std::to_string(getpid()))).string();
    ASSERT_TRUE(TonvexSetLog(log));
    TonvexPlayMusic("Music/Town.mid");
    TonvexFadeInMusic(1500);
    TonvexSetMusicVolume(100);
    TonvexPlaySoundEx("Sound/bell.wav", 100, 100, 50);
    TonvexGetMusicPlaying();
    TonvexStopSound();
    ASSERT_TRUE(TonvexSetLog(""));
    EXPECT_EQ(readFile(log), "TonvexPlayMusic \"Music/Town.mid\"\n"
                             "TonvexFadeInMusic 1500\n"
                             "TonvexSetMusicVolume 100\n"
                             "TonvexPlaySoundEx \"Sound/bell.wav\" 100 100 50\n"
                             "TonvexGetMusicPlaying\n"
                             "TonvexStopSound\n");
    std::filesystem::remove(log);
    EXPECT_FALSE(TonvexSetLog("/nonexistent/dir/log"));
}
