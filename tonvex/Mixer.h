#pragma once

#include "tonvex/AudioFormat.h"
#include "tonvex/PcmData.h"
#include "tonvex/Ramp.h"
#include "tonvex/Resampler.h"
#include "tonvex/Units.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tonvex {
class MidiSynth;
class MidiSong;

// The mixer: one music voice (MIDI through the synthesiser, or decoded WAVE) and a fixed set of
// sound-effect voices, summed into interleaved stereo 16-bit frames at the output rate.
//
// render() runs on the audio thread; everything else on the caller's thread. They share one
// mutex, which the callers hold only to swap pointers and numbers: nothing is decoded, loaded,
// allocated or freed under it, and render() never drops the last reference to sound data (the
// callers collect finished voices), so a call never holds up the audio for long.
class Mixer {
public:
    static constexpr int kSoundVoices = 16;
    // Volume and balance changes glide over this many frames (10 ms) instead of jumping.
    static constexpr std::uint64_t kGlideFrames = kOutputRate / 100;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Audio thread.
    void render(std::int16_t* stereo, std::size_t frames);

    // The synthesiser that MIDI music renders on (owned by the caller; null for none).
    void setSynth(MidiSynth* synth);

    // Music. Starting music replaces what played; the volume, tempo and balance stay as set.
    // Whatever the mixer let go of is handed back so that the caller frees it outside the lock.
    struct Retired {
        std::shared_ptr<const PcmData> pcm;
        MidiSong* song = nullptr; // still owned by the caller; the mixer no longer uses it
    };
    Retired startWaveMusic(std::shared_ptr<const PcmData> pcm);
    Retired startMidiMusic(MidiSong* song);
    Retired stopMusic();
    void fadeInMusic(std::uint64_t frames);
    // Fades to silence and then stops; 0 frames stops at once.
    Retired fadeOutMusic(std::uint64_t frames);
    void setMusicVolume(int volume);
    // The player's own levels over every music and sound volume, in the same units (percent,
    // squared to a gain); 100 leaves the game's volumes as they are.
    void setMasterVolumes(int music, int sound);
    void setMusicTempo(int tempo);
    void setMusicBalance(int balance);

    bool musicPlaying() const { return m_musicPlaying.load(std::memory_order_acquire); }
    bool musicLooped() const { return m_musicLooped.load(std::memory_order_acquire); }
    int midiTick() const { return m_midiTick.load(std::memory_order_acquire); }

    // Sounds: a new one takes a free voice, or the oldest one when all are busy.
    void playSound(std::shared_ptr<const PcmData> pcm, int volume, int tempo, int balance);
    void stopSounds();
    int activeSounds() const;

    // Output frames rendered so far: the mixer's clock.
    std::uint64_t framesRendered() const { return m_framesRendered.load(std::memory_order_acquire); }

private:
    enum class MusicKind { None, Wave, Midi };

    struct SoundVoice {
        std::shared_ptr<const PcmData> pcm;
        Resampler reader;
        StereoGain gain;
        std::uint64_t serial = 0;
        bool active = false;
    };

    void renderBlock(float* mix, std::size_t frames);
    void renderMusic(float* mix, std::size_t frames);
    Retired detachMusicLocked();
    // Room for every voice's data plus the one a new sound pushes out.
    using Released = std::array<std::shared_ptr<const PcmData>, kSoundVoices + 1>;
    void collectFinishedLocked(Released& released);

    mutable std::mutex m_lock;

    MidiSynth* m_synth = nullptr;
    MusicKind m_musicKind = MusicKind::None;
    bool m_musicActive = false;
    std::shared_ptr<const PcmData> m_musicPcm;
    Resampler m_musicReader;
    std::uint32_t m_musicWraps = 0;
    MidiSong* m_musicSong = nullptr;
    std::uint64_t m_musicFrames = 0;
    Ramp m_musicFade{1.0f};
    bool m_fadeStops = false;
    Ramp m_musicVolume{1.0f};
    int m_musicLevel = 100; // the game's last music volume
    float m_musicMaster = 1.0f;
    float m_soundMaster = 1.0f;
    Ramp m_musicLeft{1.0f};
    Ramp m_musicRight{1.0f};
    int m_musicTempo = 100;
    std::atomic<bool> m_musicPlaying{false};
    std::atomic<bool> m_musicLooped{false};
    std::atomic<int> m_midiTick{0};

    std::array<SoundVoice, kSoundVoices> m_sounds;
    std::uint64_t m_nextSerial = 1;

    std::atomic<std::uint64_t> m_framesRendered{0};

    // Scratch space of the audio thread, sized once.
    std::vector<float> m_mix;
    std::vector<float> m_voice;
    std::vector<std::int16_t> m_synthOut;
};
} // namespace tonvex
