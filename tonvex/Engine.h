#pragma once

#include "tonvex/Diagnostics.h"
#include "tonvex/MidiSynth.h"
#include "tonvex/Mixer.h"
#include "tonvex/Output.h"
#include "tonvex/SoundCache.h"
#include "tonvex/WaveStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tonvex {
class FrameSink;

struct EngineOptions {
    OutputConfig output;
    ClockMode clock = ClockMode::RealTime;
    std::string soundfont = defaultSoundfont();
    int musicVolume = 100; // the player's levels, percent
    int soundVolume = 100;
};

// TONVEX_OUTPUT, TONVEX_CLOCK ("manual" for the manual clock without a device), TONVEX_SOUNDFONT,
// TONVEX_MUSIC_VOLUME and TONVEX_SOUND_VOLUME (percent, 0-100).
EngineOptions engineOptionsFromEnvironment();

// The audio engine behind the exports: music, sounds, the cache and the output. One caller at a
// time (the exports take care of that); the output's thread meets it only inside the mixer.
class Engine {
public:
    // The largest music or sound file that is read at all.
    static constexpr std::size_t kMaxFileBytes = 256u * 1024u * 1024u;

    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool initMidi();
    void termMidi();
    bool initWave();
    void termWave();

    void playMusic(const std::string& path);
    void fadeInMusic(int milliseconds);
    void fadeOutMusic(int milliseconds);
    void stopMusic();
    void setMusicVolume(int volume);
    void setMusicSpeed(int tempo);
    void setMusicPanpot(int balance);
    bool musicPlaying() const;
    bool musicLooping() const;
    int midiTick() const;

    void playSound(const std::string& path, int volume, int tempo, int balance);
    void stopSound();
    void reserveSound(const std::string& path);
    void cancelSound(const std::string& path);
    void cacheSound(const std::string& path);

    bool checkValidMidi(const std::string& path) const;
    bool checkValidWave(const std::string& path) const;

    // Waits until long WAVE music, which is read while it plays, is read completely (tests).
    void waitForMusicLoaded();

    // Manual clock: mixes this many frames into the output now (nothing while it is closed).
    void advance(std::size_t frames);
    // The manual clock moved on by this much time: mixes the output frames it covers (the
    // remainder of a frame is carried to the next call, so steps of 1/60 s lose nothing).
    void advanceTime(std::int64_t microseconds);

    bool waveOpen() const { return m_output != nullptr; }
    bool musicStreamed() const { return m_musicStream != nullptr; }
    const Mixer& mixer() const { return m_mixer; }
    const SoundCache& cache() const { return m_cache; }

private:
    std::shared_ptr<const PcmData> decodeSoundFile(const std::string& path);
    std::shared_ptr<const PcmData> soundFor(const std::string& path);
    void retire(Mixer::Retired retired);

    EngineOptions m_options;
    ProblemLog m_problems;
    Mixer m_mixer;
    SoundCache m_cache;
    std::unique_ptr<MidiSynth> m_synth;
    std::unique_ptr<MidiSong> m_song;
    std::unique_ptr<WaveStream> m_musicStream;
    bool m_midiTried = false;
    std::int64_t m_clockMicroseconds = 0; // the manual clock's time, and the frames mixed for it
    std::uint64_t m_clockFrames = 0;
    std::unique_ptr<FrameSink> m_sink;
    std::unique_ptr<Output> m_output;
};
} // namespace tonvex
