/*
 * Tests the binding to the audio library in three states: with no library, with a stub that has
 * only some of the exports, and with a call log. The loaded library is state shared by the whole
 * process, so tests that depend on it unload first. What reached the stub is read back through an
 * extra export of the stub itself.
 */
#include "runtime/audio/Tonvex.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string stubCalls()
{
    // RTLD_NOLOAD returns a handle only if the library is already loaded, so this reads the calls
    // of the copy the binding uses and never loads one itself.
    void* self = dlopen((std::string(TONVEX_STUB_DIR) + "/libtonvex.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (self == nullptr) {
        return "<not loaded>";
    }
    auto calls = reinterpret_cast<const char* (*)()>(dlsym(self, "TonvexStubCalls"));
    // Copied into a string before dlclose, because the pointer leads into the library's memory.
    std::string result = calls != nullptr ? calls() : "<no TonvexStubCalls>";
    dlclose(self);
    return result;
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
    // Create, PlayMusic, PlaySoundEx and GetMusicPlaying; the stub's own reading function is not
    // counted.
    EXPECT_EQ(TonvexBoundExports(), 4);
    EXPECT_TRUE(TonvexLoad("/ignored")); // already loaded: nothing happens

    TonvexCreate();
    TonvexInitMidi(); // missing: nothing
    TonvexPlayMusic("Music/\x82\xA0.mid");
    TonvexPlaySoundEx("Sound/bell.wav", 80, 120, 30);
    TonvexStopMusic();
    EXPECT_EQ(TonvexGetMusicPlaying(), 7);
    // A missing export with a result gives 0, whereas the 7 above comes from the stub.
    EXPECT_EQ(TonvexGetMusicLooping(), 0);
    EXPECT_EQ(TonvexCheckValidWave("x.wav"), 0);
    EXPECT_EQ(stubCalls(), "Create;PlayMusic Music/\x82\xA0.mid;PlaySoundEx Sound/bell.wav 80 120 30;");
    TonvexUnload();
}

TEST(TonvexBinding, LogsOneLinePerCallWithItsArguments)
{
    testsupport::TempFolder folder{"norvale-tonvex-log"};
    std::string log = (folder.path() / "calls.log").string();
    ASSERT_TRUE(TonvexSetLog(log));
    TonvexPlayMusic("Music/Town.mid");
    TonvexFadeInMusic(1500);
    TonvexSetMusicVolume(100);
    TonvexPlaySoundEx("Sound/bell.wav", 100, 100, 50);
    TonvexGetMusicPlaying();
    TonvexStopSound();
    ASSERT_TRUE(TonvexSetLog(""));
    // Text arguments are quoted, numbers are bare, and a call without arguments is just its name.
    EXPECT_EQ(testsupport::readFileText(log), "TonvexPlayMusic \"Music/Town.mid\"\n"
                                              "TonvexFadeInMusic 1500\n"
                                              "TonvexSetMusicVolume 100\n"
                                              "TonvexPlaySoundEx \"Sound/bell.wav\" 100 100 50\n"
                                              "TonvexGetMusicPlaying\n"
                                              "TonvexStopSound\n");
    EXPECT_FALSE(TonvexSetLog("/nonexistent/dir/log"));
}
