/*
 * Renders short constant or hand-written sounds through a Mixer and compares the output with exact
 * sums. Output is interleaved stereo, so frame n is at index 2 * n for the left channel and 2 * n
 * + 1 for the right. A render call continues where the previous one ended, which lets a test
 * change volume or music between two calls. Fades are given in frames here, so no clock is
 * involved.
 */
#include "tonvex/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tonvex;

namespace {
// At the default rate one source frame gives one output frame, so `frames` is also how long the
// sound is heard.
std::shared_ptr<const PcmData> constantSound(std::size_t frames, std::int16_t value, int rate = 44100)
{
    auto p = std::make_shared<PcmData>();
    p->rate = rate;
    p->channels = 1;
    p->samples.assign(frames, value);
    return p;
}

std::vector<std::int16_t> render(Mixer& mixer, std::size_t frames)
{
    std::vector<std::int16_t> out(frames * 2);
    mixer.render(out.data(), frames);
    return out;
}
} // namespace

TEST(TonvexMixer, SoundAtFullVolumeAndCentreIsCopiedExactly)
{
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 44100;
    pcm->channels = 1;
    pcm->samples = {1, -2, 300, -32768, 32767};
    Mixer mixer;
    mixer.playSound(pcm, 100, 100, 50);
    auto out = render(mixer, 6);
    // The sixth frame is past the end of the sound: it must be silent, and the voice must be free
    // afterwards. Both extremes of the 16-bit range have to come through unchanged.
    EXPECT_EQ(out, (std::vector<std::int16_t>{1, 1, -2, -2, 300, 300, -32768, -32768, 32767, 32767, 0, 0}));
    EXPECT_EQ(mixer.activeSounds(), 0);
    EXPECT_EQ(mixer.framesRendered(), 6u);
}

TEST(TonvexMixer, VolumeAndBalanceScaleEachChannel)
{
    // Volume acts squared, so 50 gives a quarter. Balance leaves both sides at 1 in the centre and
    // gives one side the square root of 2 at the edge. Volume 50 at balance 0 is 10000 * 0.25 *
    // 1.4142 = 3535.5, rounded to 3536.
    struct Case {
        int volume, balance;
        int left, right;
    } cases[] = {
        {100, 0, 14142, 0}, {100, 100, 0, 14142}, {50, 50, 2500, 2500}, {0, 50, 0, 0}, {50, 0, 3536, 0},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        mixer.playSound(constantSound(4, 10000), c.volume, 100, c.balance);
        auto out = render(mixer, 1);
        EXPECT_EQ(out[0], c.left) << c.volume << "/" << c.balance;
        EXPECT_EQ(out[1], c.right) << c.volume << "/" << c.balance;
    }
}

TEST(TonvexMixer, ThePlayersSoundLevelScalesEverySound)
{
    // 50 % of the game's own volume, in the same squared units: a quarter.
    Mixer mixer;
    mixer.setMasterVolumes(100, 50);
    mixer.playSound(constantSound(4, 10000), 100, 100, 50);
    mixer.playSound(constantSound(4, 10000), 50, 100, 50);
    // The first sound is 10000 * 0.25 = 2500. The second is quartered once more by its own volume,
    // to 625.
    EXPECT_EQ(render(mixer, 1)[0], 2500 + 625);

    Mixer silent;
    silent.setMasterVolumes(100, 0);
    silent.playSound(constantSound(4, 10000), 100, 100, 50);
    EXPECT_EQ(render(silent, 1)[0], 0);
}

TEST(TonvexMixer, OverlappingSoundsAddUpAndClip)
{
    Mixer mixer;
    mixer.playSound(constantSound(2, 1000), 100, 100, 50);
    mixer.playSound(constantSound(4, 2000), 100, 100, 50);
    mixer.playSound(constantSound(6, 30000), 100, 100, 50);
    // The sounds last 2, 4 and 6 frames, so indices 0, 4, 8 and 12 (frames 0, 2, 4 and 6) hear
    // three, two, one and none of them.
    auto out = render(mixer, 7);
    EXPECT_EQ(out[0], 32767); // 33000 is held at the limit
    EXPECT_EQ(out[4], 32000);
    EXPECT_EQ(out[8], 30000);
    EXPECT_EQ(out[12], 0);
    EXPECT_EQ(mixer.activeSounds(), 0);
}

TEST(TonvexMixer, SeventeenthSoundReplacesTheOldest)
{
    Mixer mixer;
    // Sound i has the value 1 << i, so the sum says exactly which ones are still heard.
    for (int i = 0; i < Mixer::kSoundVoices; ++i) {
        // The exponent starts again at 14, so the last two sounds repeat 1 and 2. The sum is 16383
        // + 3 = 16386, below the clipping limit, which would otherwise hide the difference checked
        // below.
        mixer.playSound(constantSound(100, static_cast<std::int16_t>(1 << (i % 14))), 100, 100, 50);
    }
    EXPECT_EQ(mixer.activeSounds(), 16);
    int all = render(mixer, 1)[0];
    mixer.playSound(constantSound(100, 5), 100, 100, 50);
    EXPECT_EQ(mixer.activeSounds(), 16);
    EXPECT_EQ(render(mixer, 1)[0], all - 1 + 5); // the first sound (value 1) is gone
    mixer.stopSounds();
    EXPECT_EQ(mixer.activeSounds(), 0);
    EXPECT_EQ(render(mixer, 1)[0], 0);
}

TEST(TonvexMixer, WaveMusicLoopsAndSetsTheLoopingFlag)
{
    Mixer mixer;
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = 44100;
    pcm->channels = 1;
    pcm->samples = {100, 200, 300};
    mixer.startWaveMusic(pcm);
    EXPECT_TRUE(mixer.musicPlaying());
    EXPECT_FALSE(mixer.musicLooped());
    auto out = render(mixer, 3);
    // Playing the last frame is not yet a loop. The flag is set once a frame from the start is
    // needed again.
    EXPECT_FALSE(mixer.musicLooped());
    out = render(mixer, 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{100, 100, 200, 200}));
    EXPECT_TRUE(mixer.musicLooped());
    EXPECT_EQ(mixer.midiTick(), 0);
    mixer.startWaveMusic(pcm); // new music starts with the flag clear
    EXPECT_FALSE(mixer.musicLooped());
}

TEST(TonvexMixer, FadeOutIsLinearAndStopsTheMusicAtSilence)
{
    Mixer mixer;
    mixer.startWaveMusic(constantSound(44100, 10000));
    mixer.fadeOutMusic(100);
    auto out = render(mixer, 120);
    // The first frame of the fade is still at full level and frame 100 is the first silent one.
    // Halfway, at frame 50, the level is half: the gain itself is linear, not squared like a
    // volume.
    EXPECT_EQ(out[0], 10000);
    EXPECT_NEAR(out[2 * 50], 5000, 10);
    EXPECT_EQ(out[2 * 100], 0);
    EXPECT_FALSE(mixer.musicPlaying());
    mixer.startWaveMusic(constantSound(44100, 10000));
    // A fade of no length stops the music in the call itself, without waiting for a render.
    mixer.fadeOutMusic(0);
    EXPECT_FALSE(mixer.musicPlaying());
}

TEST(TonvexMixer, FadeInRisesFromSilence)
{
    Mixer mixer;
    mixer.startWaveMusic(constantSound(44100, 10000));
    mixer.fadeInMusic(200);
    auto out = render(mixer, 300);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[2 * 100], 5000, 10);
    EXPECT_EQ(out[2 * 250], 10000);
    EXPECT_TRUE(mixer.musicPlaying());
}

TEST(TonvexMixer, MusicVolumeChangeGlidesInsteadOfJumping)
{
    Mixer mixer;
    mixer.startWaveMusic(constantSound(44100, 10000));
    // Some frames go out first, so that the change meets music that is already being heard.
    render(mixer, 10);
    mixer.setMusicVolume(0);
    auto out = render(mixer, Mixer::kGlideFrames + 2);
    EXPECT_EQ(out[0], 10000);
    // With two samples per frame, index kGlideFrames is the middle of the glide, not its end.
    EXPECT_NEAR(out[Mixer::kGlideFrames], 5000, 30);
    EXPECT_EQ(out[2 * Mixer::kGlideFrames], 0);
}
