// CPU time to mix one second of audio: one MIDI music voice and 8 WAVE sounds through our mixer,
// beside FluidSynth rendering the same MIDI alone with the same settings. The "realtime" counter
// is seconds of audio made per second of time: 100 means a hundred times faster than playback.
#include "tonvex/AudioFormat.h"
#include "tonvex/MidiSynth.h"
#include "tonvex/Mixer.h"

#include "tests/tonvex/TestAudio.h"

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
using tonvex::test::Bytes;
constexpr std::size_t kBlock = 1024; // what the device asks for at a time
constexpr std::size_t kSecond = tonvex::kOutputRate;

// Game music of the usual density (Song::Full): a string chord held through each bar, an
// eighth-note piano melody, a bass line in quarter notes and drums with eighth-note hi-hats;
// sixteen bars at 120 beats per minute. About ten notes sound at once, and FluidSynth keeps some
// 45 voices busy with the soundfont's layers and release tails. Song::Light is the melody and
// the bass alone.
enum class Song { Light = 0, Full = 1 };

Bytes makeSong(Song kind)
{
    const bool full = kind == Song::Full;
    std::vector<tonvex::test::MidiEvent> events;
    const int q = 96;
    events.push_back({0, 0xC0, 0, 0});
    events.push_back({0, 0xC1, 48, 0});
    events.push_back({0, 0xC2, 33, 0});
    const int chords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
    for (int beat = 0; beat < 64; ++beat) {
        std::uint32_t t = static_cast<std::uint32_t>(beat * q);
        const int* chord = chords[(beat / 4) % 4];
        if (full && beat % 4 == 0) {
            for (int i = 0; i < 4; ++i) {
                events.push_back({t, 0x91, static_cast<std::uint8_t>(chord[i]), 70});
                events.push_back({t + 4 * q - 1, 0x81, static_cast<std::uint8_t>(chord[i]), 0});
            }
        }
        for (int half = 0; half < 2; ++half) {
            std::uint32_t h = t + static_cast<std::uint32_t>(half * q / 2);
            auto melody = static_cast<std::uint8_t>(chord[(beat + half) % 4] + 12);
            events.push_back({h, 0x90, melody, 90});
            events.push_back({h + q / 2 - 1, 0x80, melody, 0});
            if (full) {
                events.push_back({h, 0x99, 42, 70});
                events.push_back({h + q / 4, 0x89, 42, 0});
            }
        }
        auto bass = static_cast<std::uint8_t>(chord[beat % 2 ? 2 : 0] - 24);
        events.push_back({t, 0x92, bass, 100});
        events.push_back({t + q - 1, 0x82, bass, 0});
        if (full) {
            events.push_back({t, 0x99, static_cast<std::uint8_t>(beat % 2 ? 38 : 36), 100});
            events.push_back({t + q / 2, 0x89, static_cast<std::uint8_t>(beat % 2 ? 38 : 36), 0});
        }
    }
    return tonvex::test::makeMidiFromEvents(q, std::move(events));
}

// A one-second sound effect: a decaying tone at the given rate and channel count.
std::shared_ptr<const tonvex::PcmData> makeSound(int rate, int channels, double hz)
{
    auto p = std::make_shared<tonvex::PcmData>();
    p->rate = rate;
    p->channels = channels;
    for (int i = 0; i < rate; ++i) {
        double v = std::sin(2.0 * 3.14159265358979 * hz * i / rate) * 8000.0 * std::exp(-3.0 * i / rate);
        for (int c = 0; c < channels; ++c) {
            p->samples.push_back(static_cast<std::int16_t>(v));
        }
    }
    return p;
}

// Sound effects of every kind the mixer meets: rates, channel counts, later tempos and balances.
std::vector<std::shared_ptr<const tonvex::PcmData>> makeSounds(int count)
{
    const int rates[] = {44100, 22050, 11025, 48000};
    std::vector<std::shared_ptr<const tonvex::PcmData>> sounds;
    for (int i = 0; i < count; ++i) {
        sounds.push_back(makeSound(rates[i % 4], 1 + i % 2, 300.0 + 100.0 * i));
    }
    return sounds;
}

// The measured loop: each iteration starts the sounds and mixes one second in device blocks.
void mixSeconds(benchmark::State& state, tonvex::Mixer& mixer,
                const std::vector<std::shared_ptr<const tonvex::PcmData>>& sounds)
{
    std::vector<std::int16_t> out(kBlock * 2);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            mixer.playSound(sounds[i], 90, 80 + 10 * static_cast<int>(i % 5), static_cast<int>(10 * i));
        }
        for (std::size_t done = 0; done < kSecond; done += kBlock) {
            mixer.render(out.data(), std::min(kBlock, kSecond - done));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

const char* soundfont()
{
    const char* env = std::getenv("TONVEX_SOUNDFONT");
    return env && *env ? env : tonvex::kDefaultSoundfont;
}

// The peer: FluidSynth with the settings the library uses, its player driven by the samples.
// state.range(0) is the song.
void FluidSynthAlone(benchmark::State& state)
{
    Bytes song = makeSong(static_cast<Song>(state.range(0)));
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", tonvex::kOutputRate);
    fluid_settings_setint(settings, "synth.threadsafe-api", 1);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (fluid_synth_sfload(synth, soundfont(), 1) == FLUID_FAILED) {
        state.SkipWithError("soundfont cannot be loaded");
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return;
    }
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add_mem(player, song.data(), song.size());
    fluid_player_set_loop(player, -1);
    fluid_player_play(player);
    std::vector<std::int16_t> out(kBlock * 2);
    for (auto _ : state) {
        for (std::size_t done = 0; done < kSecond; done += kBlock) {
            int n = static_cast<int>(std::min(kBlock, kSecond - done));
            fluid_synth_write_s16(synth, n, out.data(), 0, 2, out.data(), 1, 2);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["realtime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    fluid_player_stop(player);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

// Ours: the same song (state.range(0)) on the mixer's music voice plus state.range(1) sound
// effects started at the beginning of every second, at different rates, channel counts, tempos
// and balances.
void MixerMidiAndSounds(benchmark::State& state)
{
    auto synth = tonvex::MidiSynth::create(soundfont());
    if (!synth) {
        state.SkipWithError("soundfont cannot be loaded");
        return;
    }
    Bytes bytes = makeSong(static_cast<Song>(state.range(0)));
    std::string error;
    auto song = tonvex::MidiSong::create(*synth, bytes, error);
    tonvex::Mixer mixer;
    mixer.setSynth(synth.get());
    mixer.startMidiMusic(song.get());
    mixer.setMusicVolume(80);
    mixer.setMusicBalance(40);
    mixSeconds(state, mixer, makeSounds(static_cast<int>(state.range(1))));
    mixer.stopSounds();
    mixer.stopMusic();
    song.reset();
}

// The sound voices alone, without any music, to see the mixing by itself.
void MixerSoundsOnly(benchmark::State& state)
{
    tonvex::Mixer mixer;
    mixSeconds(state, mixer, makeSounds(8));
}
} // namespace

BENCHMARK(FluidSynthAlone)->ArgName("song")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MixerMidiAndSounds)
    ->ArgNames({"song", "sounds"})
    ->Args({0, 0})
    ->Args({0, 8})
    ->Args({1, 0})
    ->Args({1, 8})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(MixerSoundsOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();
