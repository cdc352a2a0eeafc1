// The engine end to end: files the tests write, played through the WAVE-file output under a
// manual clock, so that what was heard is read back frame by frame and nothing depends on time.
#include "tonvex/Engine.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tonvex;
using namespace tonvex::test;

namespace {
// One second in frames at 44100 Hz; frames are the unit that advance() takes.
constexpr std::size_t kSecond = 44100;

constexpr std::size_t ms(std::size_t milliseconds)
{
    // Multiplying before dividing keeps the loss under one frame: ms(10) is 441, and ms(75) is
    // 3307 rather than 3307.5.
    return milliseconds * kSecond / 1000;
}

// An engine under the manual clock together with the folder that holds its input files and its
// recording. Nothing is mixed until a test advances the clock, so frame numbers in the recording
// follow directly from the advance() calls.
class EngineRun {
public:
    explicit EngineRun(std::string soundfont = kDefaultSoundfont)
    {
        EngineOptions options;
        options.output = OutputConfig{OutputKind::WaveFile, m_dir.file("out.wav")};
        options.clock = ClockMode::Manual;
        options.soundfont = std::move(soundfont);
        m_engine = std::make_unique<Engine>(options);
        // The result is not checked here, since one test builds an EngineRun on a soundfont that
        // cannot be loaded.
        m_engine->initMidi();
        m_engine->initWave();
    }
    Engine& engine() { return *m_engine; }
    std::string write(const std::string& name, const Bytes& bytes)
    {
        std::string path = m_dir.file(name);
        writeFileBytes(path, bytes);
        return path;
    }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    void advance(std::size_t frames) { m_engine->advance(frames); }
    // Ends the engine and returns everything it mixed.
    std::vector<std::int16_t> finish()
    {
        // Destroying the engine comes first so that the recording is complete when it is read.
        // engine() and advance() must not be used after this.
        m_engine.reset();
        // The samples are interleaved stereo: frame n has its left sample at 2 * n and its right
        // one at 2 * n + 1, and size() / 2 is the number of frames.
        return readWaveSamples(m_dir.file("out.wav"));
    }

private:
    // Declared before the engine, so it is destroyed after it and the folder outlives the open
    // recording.
    TempFolder m_dir{"tonvex-test"};
    std::unique_ptr<Engine> m_engine;
};

// A square wave switches between plus and minus its amplitude, so its rms and its peak both equal
// the amplitude, which lets the tests expect plain numbers.
Bytes tone(std::size_t frames, int amplitude = 8000)
{
    return makeWave(44100, 1, 16, squareWave(frames, amplitude, 100));
}

// Frames until the music reports its first loop, advancing in 10 ms steps (0 when never).
std::size_t framesUntilLoop(EngineRun& run, std::size_t limit)
{
    // Counts from the call, not from the start of the music, in steps of 441 frames, so the answer
    // can lie up to a step past the loop itself. A flag that is already set also gives 0, which
    // callers cannot tell from "never".
    for (std::size_t t = 0; t < limit; t += kSecond / 100) {
        if (run.engine().musicLooping()) {
            return t;
        }
        run.advance(kSecond / 100);
    }
    return 0;
}
} // namespace

TEST(TonvexEngine, MidiMusicIsHeardAndLoopsWithTheFlag)
{
    EngineRun run;
    // Four quarter notes at 120 beats per minute: one pass is two seconds.
    std::string song = run.write("song.mid", makeMidi(96, {60, 64, 67, 72}, 96));
    run.engine().playMusic(song);
    ASSERT_TRUE(run.engine().musicPlaying());
    EXPECT_FALSE(run.engine().musicLooping());
    run.advance(kSecond / 2);
    EXPECT_NEAR(run.engine().midiTick(), 96, 8); // half a second is one beat
    std::size_t loop = framesUntilLoop(run, 4 * kSecond);
    // Half a second has been played already, so about one and a half of the two seconds remain;
    // the bounds of one and three seconds leave room on both sides.
    EXPECT_GT(loop, kSecond);
    EXPECT_LT(loop, 3 * kSecond);
    EXPECT_TRUE(run.engine().musicPlaying());
    // A tick below one beat shows that the position went back to the start instead of counting on
    // past the 384 ticks of the song.
    EXPECT_LT(run.engine().midiTick(), 96);
    run.advance(kSecond / 2);
    auto out = run.finish();
    EXPECT_GT(rms(out, 0, 0, kSecond), 100.0);
    EXPECT_GT(rms(out, 1, 0, kSecond), 100.0);
    // Heard again after the loop.
    EXPECT_GT(rms(out, 0, kSecond / 2 + loop, out.size() / 2), 100.0);
}

TEST(TonvexEngine, Tempo150MakesAPassShorter)
{
    std::size_t pass[2] = {};
    int tempos[2] = {100, 150};
    for (int i = 0; i < 2; ++i) {
        // A new engine for each tempo, so the second pass inherits neither the position nor the
        // loop flag of the first.
        EngineRun run;
        run.engine().playMusic(run.write("song.mid", makeMidi(96, {60, 62, 64, 65}, 96)));
        run.engine().setMusicSpeed(tempos[i]);
        pass[i] = framesUntilLoop(run, 5 * kSecond);
        // A 0 means that no loop was seen and would make the comparison below meaningless, so the
        // test stops here.
        ASSERT_GT(pass[i], 0u) << tempos[i];
    }
    // Speed 150 should take two thirds of the time. A two-second pass of 88200 frames would become
    // 58800, between the bounds of 44100 and 66150.
    EXPECT_LT(pass[1], pass[0] * 3 / 4);
    EXPECT_GT(pass[1], pass[0] / 2);
}

TEST(TonvexEngine, WaveMusicLoopsAndFasterTempoShortensIt)
{
    EngineRun run;
    std::string music = run.write("music.wav", tone(kSecond / 2));
    run.engine().playMusic(music);
    EXPECT_EQ(run.engine().midiTick(), 0);
    std::size_t normal = framesUntilLoop(run, 2 * kSecond);
    // Starting the music again has to clear the loop flag, otherwise the second search would
    // return 0 at once.
    run.engine().playMusic(music);
    run.engine().setMusicSpeed(150);
    std::size_t fast = framesUntilLoop(run, 2 * kSecond);
    // The tolerance is one search step. The normal pass of 22050 frames is exactly 50 steps; the
    // fast one of 14700 falls between steps 33 and 34, so it is seen at 14994 at the earliest.
    EXPECT_NEAR(static_cast<double>(normal), kSecond / 2.0, 441.0);
    EXPECT_NEAR(static_cast<double>(fast), kSecond / 3.0, 441.0);
}

TEST(TonvexEngine, MusicVolumeHalfIsQuieterAndZeroIsSilent)
{
    EngineRun run;
    std::string music = run.write("music.wav", tone(kSecond));
    run.engine().playMusic(music);
    run.engine().setMusicVolume(100);
    run.advance(kSecond / 10);
    run.engine().setMusicVolume(50);
    run.advance(kSecond / 10);
    run.engine().setMusicVolume(0);
    run.advance(kSecond / 10);
    auto out = run.finish();
    // The first 20 ms (882 frames) after each volume change are left out of the measurements, so
    // the change itself may take a moment.
    const std::size_t tenth = kSecond / 10, settle = kSecond / 50;
    double full = rms(out, 0, 0, tenth);
    double half = rms(out, 0, tenth + settle, 2 * tenth);
    EXPECT_NEAR(full, 8000.0, 1.0);
    // Volume 50 is expected to leave a quarter of the amplitude, not half: 8000 * 0.5 * 0.5 =
    // 2000.
    EXPECT_NEAR(half, 2000.0, 1.0);
    EXPECT_EQ(peak(out, 0, 2 * tenth + settle, 3 * tenth), 0);
    EXPECT_EQ(peak(out, 1, 2 * tenth + settle, 3 * tenth), 0);
}

TEST(TonvexEngine, BalanceZeroPutsSoundAndMusicOnTheLeftOnly)
{
    EngineRun run;
    run.engine().playMusic(run.write("music.wav", tone(kSecond)));
    run.engine().setMusicPanpot(0);
    // The last argument is the balance of this one sound; setMusicPanpot() covers only the music,
    // so both have to be set to the left.
    run.engine().playSound(run.write("sound.wav", tone(kSecond / 10, 3000)), 100, 100, 0);
    run.advance(kSecond / 5);
    auto out = run.finish();
    EXPECT_GT(rms(out, 0, 0, kSecond / 5), 5000.0);
    // The sound plays within this range as well, so a right channel of exactly 0 proves the
    // balance of both. The left bound of 5000 lies under the 8000 that the music has by itself.
    EXPECT_EQ(peak(out, 1, 0, kSecond / 5), 0);
}

TEST(TonvexEngine, FadeOutOf500MillisecondsReachesSilence)
{
    EngineRun run;
    // Four seconds of tone are far more than the 1.1 seconds played, so the silence can come only
    // from the fade and not from the end of the file.
    run.engine().playMusic(run.write("music.wav", tone(4 * kSecond)));
    run.advance(kSecond / 10);
    run.engine().fadeOutMusic(500);
    run.advance(kSecond);
    EXPECT_FALSE(run.engine().musicPlaying());
    auto out = run.finish();
    const std::size_t start = ms(100);
    EXPECT_NEAR(peak(out, 0, start, start + ms(10)), 8000, 200);
    // The fade is linear in amplitude, unlike the volume setting: halfway, at 250 ms, 8000 has
    // become 4000. The window opens at 245 ms, where the level is still about 4080, well inside
    // the tolerance.
    EXPECT_NEAR(peak(out, 0, start + ms(245), start + ms(255)), 4000, 200);
    EXPECT_EQ(peak(out, 0, start + ms(500), out.size() / 2), 0);
}

TEST(TonvexEngine, OverlappingSoundsAllSound)
{
    EngineRun run;
    // 50 ms at the output rate; 100 ms of stereo at half the rate (ms(100) samples are half as
    // many frames at half the rate); 40 ms of 8-bit at a quarter of the rate.
    std::string a = run.write("a.wav", makeWave(44100, 1, 16, std::vector<int>(ms(50), 1000)));
    std::string b = run.write("b.wav", makeWave(22050, 2, 16, std::vector<int>(ms(100), 2000)));
    // 8-bit WAVE samples are unsigned with silence at 128, so this value lies 16 above it and
    // becomes 16 * 256 = 4096 in 16 bits.
    std::string c = run.write("c.wav", makeWave(11025, 1, 8, std::vector<int>(ms(40) / 4, 128 + 16)));
    run.engine().playSound(a, 100, 100, 50);
    run.engine().playSound(b, 100, 100, 50);
    run.engine().playSound(c, 100, 100, 50);
    run.engine().playSound(a, 100, 100, 50); // the same sound twice overlaps too
    run.advance(ms(200));
    auto out = run.finish();
    // Constant samples keep their value through rate conversion, so the mix can be checked as an
    // exact sum: 8096 in both channels at frame 10.
    EXPECT_EQ(out[2 * 10], 1000 + 2000 + 4096 + 1000);
    EXPECT_EQ(out[2 * 10 + 1], 1000 + 2000 + 4096 + 1000);
    EXPECT_EQ(out[2 * ms(45)], 1000 + 2000 + 1000); // the 8-bit sound has ended
    // Both copies of the first sound ended at 50 ms, which leaves only the 100 ms stereo one.
    EXPECT_EQ(out[2 * ms(75)], 2000);
    EXPECT_EQ(out[2 * ms(150)], 0);
}

TEST(TonvexEngine, ReservedSoundPlaysFromTheCacheAfterItsFileIsGone)
{
    EngineRun run;
    std::string path = run.write("menu.wav", makeWave(44100, 1, 16, std::vector<int>(100, 1234)));
    run.engine().reserveSound(path);
    EXPECT_TRUE(run.engine().cache().reserved(path));
    // From here on only the cached copy can supply the samples.
    std::filesystem::remove(path);
    run.engine().playSound(path, 100, 100, 50);
    run.advance(200);
    run.engine().cancelSound(path);
    EXPECT_FALSE(run.engine().cache().reserved(path));
    auto out = run.finish();
    EXPECT_EQ(out[0], 1234);
    // The sound is 100 frames long, so frame 150 lies after its end but within the 200 that were
    // mixed.
    EXPECT_EQ(out[2 * 150], 0);
}

TEST(TonvexEngine, WhileTheOutputIsClosedCallsAreSilentAndTheMusicWaits)
{
    EngineRun run;
    run.engine().playMusic(run.write("music.wav", makeWave(44100, 1, 16, std::vector<int>(kSecond, 500))));
    std::string sound = run.write("s.wav", makeWave(44100, 1, 16, std::vector<int>(kSecond, 700)));
    run.advance(100);
    run.engine().termWave();
    EXPECT_FALSE(run.engine().waveOpen());
    run.engine().playSound(sound, 100, 100, 50);
    run.advance(1000); // nothing is mixed
    run.engine().fadeInMusic(0);
    run.engine().initWave();
    run.advance(100);
    auto out = run.finish();
    // 100 frames before closing and 100 after reopening; the 1000 in between leave no trace. It
    // also shows that reopening carries on with the same recording instead of starting it afresh.
    ASSERT_EQ(out.size(), 2u * 200);
    // Frame 150 belongs to the part after reopening. Had the sound been kept for later, the sum
    // would be 1200.
    EXPECT_EQ(out[2 * 150], 500); // the music, without the sound played while closed
}

TEST(TonvexEngine, BadFilesAreSurvivedWithOneLineEachAndNothingPlays)
{
    EngineRun run;
    Bytes midi = makeMidi(96, {60, 62}, 96);
    Bytes wave = tone(1000);
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty.wav", {}, "not a MIDI or WAVE file"},
        {"text.mid", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a MIDI or WAVE file"},
        {"cut.mid", Bytes(midi.begin(), midi.end() - 6), "cut off"},
        {"cut.wav", Bytes(wave.begin(), wave.end() - 100), "truncated"},
        {"garbage.mid", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0xFF, 0xFF, 0, 96, 1, 2, 3}, "tracks"},
    };
    // The files stay in the folder after the loop, and the checks further down use several of them
    // again.
    for (const Case& c : cases) {
        std::string path = run.write(c.name, c.bytes);
        // GoogleTest allows one stderr capture at a time, so each must be collected before the
        // next begins.
        testing::internal::CaptureStderr();
        run.engine().playMusic(path);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run.engine().musicPlaying()) << c.name;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    std::string missing = run.file("missing.wav");
    testing::internal::CaptureStderr();
    run.engine().playSound(missing, 100, 100, 50);
    run.engine().playSound(missing, 100, 100, 50);             // told once only
    run.engine().playSound(run.file("cut.wav"), 100, 100, 50); // told above already
    run.engine().reserveSound(run.file("text.mid"));           // a new reason: too short for a WAVE file
    run.engine().playMusic("");
    std::string err = testing::internal::GetCapturedStderr();
    // One line each for the missing file, the new reason for text.mid and the empty name. The
    // repeated missing file and cut.wav add none, so what has been told is remembered across music
    // and sounds alike.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find(missing + ": cannot open"), std::string::npos) << err;
    EXPECT_NE(err.find("text.mid: too short for a WAVE file"), std::string::npos) << err;
    EXPECT_NE(err.find("(no file name)"), std::string::npos) << err;
    EXPECT_FALSE(run.engine().checkValidMidi(run.file("cut.mid")));
    EXPECT_FALSE(run.engine().checkValidWave(run.file("cut.wav")));
    EXPECT_TRUE(run.engine().checkValidMidi(run.write("ok.mid", midi)));
    EXPECT_TRUE(run.engine().checkValidWave(run.write("ok.wav", wave)));
    run.advance(kSecond / 10);
    auto out = run.finish();
    // Covers everything mixed in this test, so none of the refused files left even a click behind.
    EXPECT_EQ(peak(out, 0, 0, out.size() / 2), 0);
}

TEST(TonvexEngine, UnloadableSoundfontLeavesMidiSilentButWaveWorking)
{
    // A folder of its own, because the soundfont must exist before EngineRun, and with it
    // EngineRun's folder, is made.
    TempFolder dir{"tonvex-test"};
    std::string soundfont = dir.file("broken.sf2");
    writeFileBytes(soundfont, Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 's', 'f', 'b', 'k'});
    // The capture has to start before the constructor, since that is where the engine is created
    // and initMidi() called.
    testing::internal::CaptureStderr();
    EngineRun run(soundfont);
    std::string created = testing::internal::GetCapturedStderr();
    EXPECT_NE(created.find(soundfont), std::string::npos) << created;
    EXPECT_EQ(std::count(created.begin(), created.end(), '\n'), 1) << created;
    testing::internal::CaptureStderr();
    run.engine().playMusic(run.write("song.mid", makeMidi(96, {60}, 96)));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no soundfont"), std::string::npos) << err;
    EXPECT_FALSE(run.engine().musicPlaying());
    EXPECT_EQ(run.engine().midiTick(), 0);
    run.engine().playMusic(run.write("music.wav", tone(kSecond)));
    EXPECT_TRUE(run.engine().musicPlaying());
}

TEST(TonvexEngine, MidiCanBeTakenDownAndBroughtBackAndPlaysFromRiffMidi)
{
    EngineRun run;
    Bytes smf = makeMidi(96, {60, 64}, 96);
    // The RIFF size stays 0, so the song plays only if the reader goes by the length of the data
    // chunk. That length is little-endian, and its two low bytes are enough for a song under 64
    // KiB.
    Bytes rmid = {'R',
                  'I',
                  'F',
                  'F',
                  0,
                  0,
                  0,
                  0,
                  'R',
                  'M',
                  'I',
                  'D',
                  'd',
                  'a',
                  't',
                  'a',
                  static_cast<std::uint8_t>(smf.size()),
                  static_cast<std::uint8_t>(smf.size() >> 8),
                  0,
                  0};
    rmid.insert(rmid.end(), smf.begin(), smf.end());
    std::string song = run.write("song.rmi", rmid);
    run.engine().playMusic(song);
    run.advance(kSecond / 4);
    EXPECT_TRUE(run.engine().musicPlaying());
    EXPECT_GT(run.engine().midiTick(), 0);
    run.engine().termMidi();
    EXPECT_FALSE(run.engine().musicPlaying());
    testing::internal::CaptureStderr();
    run.engine().playMusic(song);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("MIDI is not initialised"), std::string::npos) << err;
    EXPECT_FALSE(run.engine().musicPlaying());
    ASSERT_TRUE(run.engine().initMidi());
    run.engine().playMusic(song);
    run.advance(kSecond / 4);
    EXPECT_TRUE(run.engine().musicPlaying());
    auto out = run.finish();
    EXPECT_GT(rms(out, 0, 0, kSecond / 4), 100.0);
    // No time was advanced while MIDI was down, so the second quarter of a second in the recording
    // is already the song after initMidi().
    EXPECT_GT(rms(out, 0, kSecond / 4, kSecond / 2), 100.0);
}

TEST(TonvexEngine, NullOutputKeepsTheMixersClock)
{
    // EngineRun always records to a file, so this test builds its engine by hand and has only the
    // mixer's frame counter and the loop flag to go by.
    EngineOptions options;
    options.output.kind = OutputKind::Null;
    options.clock = ClockMode::Manual;
    Engine engine(options);
    engine.initWave();
    TempFolder dir{"tonvex-test"};
    std::string music = dir.file("m.wav");
    writeFileBytes(music, makeWave(44100, 1, 16, std::vector<int>(kSecond / 10, 300)));
    engine.playMusic(music);
    engine.advance(kSecond / 5);
    EXPECT_EQ(engine.mixer().framesRendered(), kSecond / 5);
    // The music is 4410 frames long and 8820 were mixed, so it must have wrapped round.
    EXPECT_TRUE(engine.musicLooping());
}

TEST(TonvexEngine, OutputIsChosenByItsSetting)
{
    struct Case {
        const char* value;
        OutputKind kind;
        const char* path;
    } cases[] = {
        {nullptr, OutputKind::Device, ""},
        {"", OutputKind::Device, ""},
        {"sdl", OutputKind::Device, ""},
        {"null", OutputKind::Null, ""},
        {"wav:/tmp/a b.wav", OutputKind::WaveFile, "/tmp/a b.wav"},
        {"wav:", OutputKind::Device, ""},
        {"speakers", OutputKind::Device, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        OutputConfig config = parseOutputConfig(c.value);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(config.kind, c.kind) << (c.value ? c.value : "(unset)");
        EXPECT_EQ(config.wavePath, c.path);
        // Only the fallbacks must print something: "wav:" gives the device without being unset,
        // empty or "sdl", so known is false and a message is required.
        bool known = config.kind != OutputKind::Device || !c.value || !*c.value || std::string(c.value) == "sdl";
        EXPECT_EQ(err.empty(), known) << err;
    }
}

TEST(TonvexEngine, LongWaveMusicPlaysWhileItIsReadAndExactly)
{
    EngineRun run;
    // Six and a half seconds of stereo: over a mebibyte, so it is read while it plays.
    std::vector<int> samples(2 * (kSecond * 13 / 2));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Gives values from -10000 to 9999, beginning -10000, -2081, 5838. As 7919 and 20000 share
        // no factor, the pattern repeats only after 20000 samples, so a block that is skipped,
        // doubled or swapped shows up as a mismatch.
        samples[i] = static_cast<int>((i * 7919) % 20000) - 10000;
    }
    std::string music = run.write("long.wav", makeWave(44100, 2, 16, samples));
    ASSERT_GE(std::filesystem::file_size(music), WaveStream::kMinStreamBytes);
    run.engine().playMusic(music);
    EXPECT_TRUE(run.engine().musicPlaying());
    EXPECT_TRUE(run.engine().musicStreamed());
    // Waits for the reading to finish, so the comparison does not depend on how fast the disk is.
    run.engine().waitForMusicLoaded();
    run.advance(kSecond);
    run.engine().stopMusic();
    auto out = run.finish();
    ASSERT_EQ(out.size(), 2 * kSecond);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Stops at the first difference instead of reporting thousands of them.
        ASSERT_EQ(out[i], samples[i]) << i;
    }
}

TEST(TonvexEngine, LongWaveMusicLoopsAndAFaultyOneIsToldOnce)
{
    EngineRun run;
    std::vector<int> samples(kSecond * 12, 1000); // six seconds of mono at twice the output rate
    Bytes bytes = makeWave(88200, 1, 16, samples);
    std::string music = run.write("long.wav", bytes);
    run.engine().playMusic(music);
    EXPECT_TRUE(run.engine().musicStreamed());
    run.engine().waitForMusicLoaded();
    // Six seconds are 264600 output frames, or 60 tenths. The division drops the remainder, so a
    // flag seen a few 10 ms steps late still gives 60.
    EXPECT_EQ(framesUntilLoop(run, 7 * kSecond) / (kSecond / 10), 60u); // 6 s at twice the output rate
    // The same file with its data chunk claiming more than the file holds: read whole, refused.
    bytes[40] = 0xFF;
    // Together with its neighbours this sets the low three bytes of the little-endian data size,
    // which then claims 16777215 bytes where 1058400 are present.
    bytes[41] = 0xFF;
    bytes[42] = 0xFF;
    std::string faulty = run.write("faulty.wav", bytes);
    testing::internal::CaptureStderr();
    run.engine().playMusic(faulty);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(run.engine().musicPlaying());
    EXPECT_FALSE(run.engine().musicStreamed());
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("data chunk is truncated"), std::string::npos) << err;
}

TEST(TonvexEngine, TheManualClockMixesExactlyTheTimeItIsGiven)
{
    // Sixty frames of 16666 or 16667 microseconds (the runtime's steps) are one second exactly,
    // however the rest falls; the music loops at the same step every time.
    EngineRun run;
    std::string music = run.write("music.wav", tone(kSecond / 2));
    run.engine().playMusic(music);
    int loopedAt = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        // Each step is the difference of two rounded-down totals, 16666, then 16667, then 16667,
        // so the rounding cancels out and the sixty steps add up to exactly 1000000.
        run.engine().advanceTime(frame * 1000000 / 60 - (frame - 1) * 1000000 / 60);
        if (loopedAt == 0 && run.engine().musicLooping()) {
            loopedAt = frame;
        }
    }
    // Zero and negative times must add nothing, which the exact length below confirms.
    run.engine().advanceTime(0);
    run.engine().advanceTime(-5);
    EXPECT_EQ(loopedAt, 31);                     // half a second is 30 frames; the flag is seen after the 31st
    EXPECT_EQ(run.finish().size(), kSecond * 2); // stereo
}

TEST(TonvexEngine, TheEnvironmentChoosesTheManualClock)
{
    setenv("TONVEX_CLOCK", "manual", 1);
    EXPECT_EQ(engineOptionsFromEnvironment().clock, ClockMode::Manual);
    setenv("TONVEX_CLOCK", "other", 1);
    EXPECT_EQ(engineOptionsFromEnvironment().clock, ClockMode::RealTime);
    // The variable belongs to the whole test process, so it is removed again before other tests
    // read it.
    unsetenv("TONVEX_CLOCK");
    EXPECT_EQ(engineOptionsFromEnvironment().clock, ClockMode::RealTime);
}

TEST(TonvexEngine, TheFullSoundfontWhenTheSystemHasItElseTheSmallOne)
{
    TempFolder dir{"tonvex-test"};
    std::string full = dir.file("FluidR3_GM.sf2");
    // The file does not exist yet, so the choice falls on the small soundfont.
    EXPECT_EQ(defaultSoundfont(full), kDefaultSoundfont);
    // Four bytes are no usable soundfont; the choice looks only at whether the file is there.
    writeFileBytes(full, Bytes{'R', 'I', 'F', 'F'});
    EXPECT_EQ(defaultSoundfont(full), full);
    // A soundfont named by the setting wins over both.
    setenv("TONVEX_SOUNDFONT", "/games/own.sf2", 1);
    // The setting is taken as it stands, although the test never creates such a file.
    EXPECT_EQ(engineOptionsFromEnvironment().soundfont, "/games/own.sf2");
    unsetenv("TONVEX_SOUNDFONT");
    EXPECT_EQ(engineOptionsFromEnvironment().soundfont, defaultSoundfont());
}

TEST(TonvexEngine, TheEnvironmentSetsTheMasterVolumes)
{
    struct Case {
        const char* value;
        // Only whole numbers from 0 to 100 count. Anything else gives the full 100 rather than the
        // nearest limit, so "-1" does not become 0, and "7x" is not read as 7.
        int volume;
    } cases[] = {{"40", 40}, {"0", 0}, {"100", 100}, {"101", 100}, {"-1", 100}, {"7x", 100}, {"", 100}};
    for (const Case& c : cases) {
        setenv("TONVEX_MUSIC_VOLUME", c.value, 1);
        setenv("TONVEX_SOUND_VOLUME", c.value, 1);
        EngineOptions options = engineOptionsFromEnvironment();
        EXPECT_EQ(options.musicVolume, c.volume) << c.value;
        EXPECT_EQ(options.soundVolume, c.volume) << c.value;
    }
    unsetenv("TONVEX_MUSIC_VOLUME");
    unsetenv("TONVEX_SOUND_VOLUME");
    EXPECT_EQ(engineOptionsFromEnvironment().musicVolume, 100);
}
