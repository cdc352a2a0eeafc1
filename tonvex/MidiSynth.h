#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <fluidsynth/types.h>

namespace tonvex {
// The soundfonts used when TONVEX_SOUNDFONT does not name another: the fuller General MIDI set
// when the system has it (Debian's fluid-soundfont-gm), else the small one every install has.
inline constexpr const char* kFullSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr const char* kDefaultSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// The full set when the file fullSoundfont is there, else the default.
std::string defaultSoundfont(const std::string& fullSoundfont = kFullSoundfont);

// FluidSynth's synthesiser with one soundfont loaded, rendering at the output rate into our
// mixer. It has no audio driver of its own: the mixer pulls its samples. FluidSynth's log goes
// nowhere; its last error is kept to be named in our own line.
class MidiSynth {
public:
    // Nothing (after one line on standard error) when the soundfont cannot be loaded.
    static std::unique_ptr<MidiSynth> create(const std::string& soundfontPath);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Audio thread: interleaved stereo 16-bit frames.
    void render(std::int16_t* stereo, std::size_t frames);
    // Silences every note and resets the controllers, for a new song.
    void reset();

    // Whether FluidSynth's own reader takes the file, tried on a second synthesiser without a
    // soundfont that never sounds. The player used for music starts a song again the moment it
    // ends, and one it cannot read it would try again without end inside a single block of audio,
    // so only files that pass here are played. Caller's thread; error holds the reason.
    bool canRead(std::span<const std::uint8_t> smf, std::string& error);

    fluid_synth_t* handle() const { return m_synth; }

private:
    MidiSynth() = default;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_settings_t* m_probeSettings = nullptr;
    fluid_synth_t* m_probe = nullptr;
};

// One MIDI file played by FluidSynth's player on the synthesiser, looping forever. Its clock is
// the synthesiser's output: it advances only while the mixer renders it.
class MidiSong {
public:
    // Nothing when FluidSynth refuses the file; error then holds the reason.
    static std::unique_ptr<MidiSong> create(MidiSynth& synth, std::span<const std::uint8_t> smf, std::string& error);
    ~MidiSong();
    MidiSong(const MidiSong&) = delete;
    MidiSong& operator=(const MidiSong&) = delete;

    void setTempo(int tempo);
    // Audio thread, after each render: the position, whether it wrapped, whether it stopped.
    struct Progress {
        int tick = 0;
        bool wrapped = false;
        bool ended = false;
    };
    Progress progress();

private:
    MidiSong() = default;
    MidiSynth* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    int m_lastTick = 0;
};

// The last error FluidSynth reported on this thread, or empty.
std::string lastFluidError();
} // namespace tonvex
