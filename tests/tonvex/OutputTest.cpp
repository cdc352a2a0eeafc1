// The outputs that run on their own threads: SDL's dummy audio driver (no sound card), a driver
// that does not exist, and the real-time clock, while the caller changes everything at once.
// Nothing here depends on how much time passes.
#include "tonvex/Engine.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tonvex;
using namespace tonvex::test;

namespace {
// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_old = old;
            m_had = true;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// Plays, changes and stops music and sounds many times over while the output thread mixes.
void hammer(Engine& engine, const TempFolder& dir)
{
    std::string wave = dir.file("m.wav");
    std::string midi = dir.file("m.mid");
    std::string sound = dir.file("s.wav");
    writeFileBytes(wave, makeWave(22050, 2, 16, squareWave(4000, 5000, 50)));
    writeFileBytes(midi, makeMidi(96, {60, 64, 67}, 24));
    writeFileBytes(sound, makeWave(11025, 1, 8, std::vector<int>(500, 200)));
    // Long enough to be read while it plays, so reading, playing and replacing it overlap.
    std::string longWave = dir.file("long.wav");
    writeFileBytes(longWave, makeWave(44100, 2, 16, squareWave(600000, 3000, 80)));
    engine.reserveSound(sound);
    for (int i = 0; i < 60; ++i) {
        engine.playMusic(i % 3 == 0 ? midi : i % 3 == 1 ? longWave : wave);
        engine.fadeInMusic(i % 4 * 10);
        engine.setMusicVolume(i % 101);
        engine.setMusicSpeed(50 + i % 101);
        engine.setMusicPanpot(i % 101);
        for (int k = 0; k < 20; ++k) {
            engine.playSound(sound, 100, 50 + k * 5, k * 5);
        }
        (void)engine.midiTick();
        (void)engine.musicLooping();
        if (i % 5 == 0) {
            engine.fadeOutMusic(i % 2 ? 0 : 30);
            engine.stopSound();
        }
        if (i % 17 == 0) {
            engine.termWave();
            engine.playSound(sound, 100, 100, 50);
            engine.initWave();
        }
    }
    engine.cancelSound(sound);
    engine.stopMusic();
}
} // namespace

TEST(TonvexOutput, SdlDummyDriverOpensClosesAndReopens)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempFolder dir{"tonvex-test"};
    EngineOptions options;
    options.output.kind = OutputKind::Device;
    Engine engine(options);
    engine.initMidi();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(engine.initWave());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(engine.waveOpen());
    hammer(engine, dir);
    engine.termWave();
    EXPECT_FALSE(engine.waveOpen());
}

TEST(TonvexOutput, MissingDeviceFallsBackToASilentClockWithOneLine)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EngineOptions options;
    options.output.kind = OutputKind::Device;
    options.clock = ClockMode::Manual;
    Engine engine(options);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(engine.initWave());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("sound device"), std::string::npos) << err;
    EXPECT_NE(err.find("playing silently"), std::string::npos) << err;
    TempFolder dir{"tonvex-test"};
    std::string music = dir.file("m.wav");
    writeFileBytes(music, makeWave(44100, 1, 16, std::vector<int>(100, 1)));
    engine.playMusic(music);
    engine.advance(1000);
    EXPECT_TRUE(engine.musicLooping());
}

TEST(TonvexOutput, RealTimeClockMixesWhileCallsComeIn)
{
    TempFolder dir{"tonvex-test"};
    EngineOptions options;
    options.output = OutputConfig{OutputKind::WaveFile, dir.file("out.wav")};
    Engine engine(options);
    engine.initMidi();
    engine.initWave();
    hammer(engine, dir);
    engine.termWave();
    // Whatever was mixed by then is a well-formed file.
    auto samples = readWaveSamples(dir.file("out.wav"));
    EXPECT_EQ(samples.size() % 2, 0u);
}
