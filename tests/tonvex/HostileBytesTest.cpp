// The parsers against damaged files: every truncation and thousands of seeded byte changes of
// valid files, run under the sanitizers, must end in a value or a reason and never read outside
// the bytes. MIDI files that pass the check are then played, since the synthesiser is only given
// files that passed.
#include "tonvex/MidiFile.h"
#include "tonvex/MidiSynth.h"
#include "tonvex/WaveDecoder.h"

#include "tests/tonvex/TestAudio.h"

#include <gtest/gtest.h>

#include <random>

using namespace tonvex;
using tonvex::test::Bytes;

namespace {
// A copy of the bytes with a few of them changed, chosen by the generator.
Bytes mutate(const Bytes& good, std::mt19937& random)
{
    Bytes b = good;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
        std::size_t at = random() % b.size();
        switch (random() % 3) {
        case 0: b[at] = static_cast<std::uint8_t>(random()); break;
        case 1: b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
        default: b[at] = (random() % 2) ? 0xFF : 0x00; break;
        }
    }
    return b;
}
} // namespace

TEST(TonvexHostileBytes, WaveDecoderSurvivesTruncationsAndMutations)
{
    const Bytes samples[] = {tonvex::test::makeWave(22050, 2, 16, {1, 2, 3, 4, 5, 6, 7, 8}),
                             tonvex::test::makeWave(8000, 1, 8, {1, 200, 3, 4, 5})};
    std::mt19937 random(1234);
    int decoded = 0;
    for (const Bytes& good : samples) {
        for (std::size_t n = 0; n < good.size(); ++n) {
            auto r = decodeWave(std::span(good.data(), n));
            EXPECT_TRUE(r.pcm || !r.error.empty());
        }
        for (int i = 0; i < 3000; ++i) {
            Bytes b = mutate(good, random);
            auto r = decodeWave(b);
            EXPECT_TRUE(r.pcm || !r.error.empty());
            decoded += r.pcm != nullptr;
        }
    }
    EXPECT_GT(decoded, 0); // some changes leave a playable file, and those decode
}

TEST(TonvexHostileBytes, MidiCheckSurvivesAndWhatPassesPlays)
{
    Bytes good = tonvex::test::makeMidi(96, {60, 62, 64, 65, 67}, 12);
    for (std::size_t n = 0; n < good.size(); ++n) {
        auto r = checkMidi(std::span(good.data(), n));
        EXPECT_FALSE(r.ok) << n;
    }
    auto synth = MidiSynth::create(kDefaultSoundfont);
    ASSERT_TRUE(synth);
    std::mt19937 random(99);
    std::vector<std::int16_t> out(2 * 4410);
    int played = 0;
    for (int i = 0; i < 3000; ++i) {
        Bytes b = mutate(good, random);
        auto r = checkMidi(b);
        if (!r.ok) {
            EXPECT_FALSE(r.error.empty());
            continue;
        }
        if (played >= 150) {
            continue;
        }
        std::string error;
        if (!synth->canRead(b, error)) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        auto song = MidiSong::create(*synth, b, error);
        ASSERT_TRUE(song) << error;
        synth->render(out.data(), 4410);
        (void)song->progress();
        ++played;
    }
    EXPECT_GT(played, 0);
}
