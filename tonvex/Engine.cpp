/*
 * Plays one piece of music and many sounds through a mixer, and owns what the mixer only borrows:
 * the synth, the MIDI song, the music being streamed, the sink and the output. Starting, stopping
 * or fading out music returns what the mixer has given up, and retire() then frees the matching
 * object, so those results must not be dropped. Sounds are decoded once and kept in a cache. Music
 * and sounds can be set up before an output exists, but nothing is rendered until initWave() has
 * made one.
 */
#include "tonvex/Engine.h"

#include "tonvex/Diagnostics.h"
#include "tonvex/FileBytes.h"
#include "tonvex/FrameSink.h"
#include "tonvex/MidiFile.h"
#include "tonvex/Units.h"
#include "tonvex/WaveDecoder.h"
#include "tonvex/WaveStream.h"
#include "tonvex/WaveWriter.h"

#include <cstdlib>
#include <string_view>

namespace tonvex {
EngineOptions engineOptionsFromEnvironment()
{
    EngineOptions options;
    options.output = parseOutputConfig(std::getenv("TONVEX_OUTPUT"));
    // "manual": without a device the mixer runs only as far as TonvexAdvanceClock says, so a
    // headless replay hears its music end at the same frame however fast the machine is.
    if (const char* clock = std::getenv("TONVEX_CLOCK"); clock && std::string_view(clock) == "manual") {
        options.clock = ClockMode::Manual;
    }
    if (const char* soundfont = std::getenv("TONVEX_SOUNDFONT"); soundfont && *soundfont) {
        options.soundfont = soundfont;
    }
    // Takes a whole number from 0 to 100 and otherwise falls back: "80" gives 80, while "80%"
    // stops at the sign and "101" is out of range, so both give 100 here. A number too large for
    // long is clamped by strtol and fails the range check too.
    auto percent = [](const char* name, int fallback) {
        const char* text = std::getenv(name);
        if (text == nullptr || *text == '\0') {
            return fallback;
        }
        char* end = nullptr;
        long value = std::strtol(text, &end, 10);
        return *end == '\0' && value >= 0 && value <= 100 ? static_cast<int>(value) : fallback;
    };
    options.musicVolume = percent("TONVEX_MUSIC_VOLUME", 100);
    options.soundVolume = percent("TONVEX_SOUND_VOLUME", 100);
    return options;
}

Engine::Engine(EngineOptions options) : m_options(std::move(options))
{
    m_mixer.setMasterVolumes(m_options.musicVolume, m_options.soundVolume);
    if (m_options.output.kind == OutputKind::WaveFile) {
        m_sink = WaveWriter::create(m_options.output.wavePath);
    }
    // Covers both a configuration without a wave file and a file that could not be created, so
    // m_sink is never null when initWave() uses it.
    if (!m_sink) {
        m_sink = std::make_unique<NullSink>();
    }
}

Engine::~Engine()
{
    // The output goes first so that nothing renders while the rest is taken apart.
    m_output.reset();
    retire(m_mixer.stopMusic());
    m_mixer.stopSounds();
    // The mixer holds a plain pointer to the synth, so it is cleared before the synth goes. The
    // song was made from the synth and is freed ahead of it.
    m_mixer.setSynth(nullptr);
    m_song.reset();
    m_synth.reset();
}

bool Engine::initMidi()
{
    if (m_synth) {
        return true;
    }
    // Remembered even if loading fails, so that playMusic() can tell a missing soundfont from MIDI
    // that was never initialised. A failed call leaves m_synth null, and the next call tries
    // again.
    m_midiTried = true;
    m_synth = MidiSynth::create(m_options.soundfont);
    m_mixer.setSynth(m_synth.get());
    return m_synth != nullptr;
}

void Engine::termMidi()
{
    // m_song is set only for MIDI music, so wave music plays on.
    if (m_song) {
        retire(m_mixer.stopMusic());
    }
    m_mixer.setSynth(nullptr);
    m_song.reset();
    m_synth.reset();
    m_midiTried = false;
}

bool Engine::initWave()
{
    if (m_output) {
        return true;
    }
    if (m_options.output.kind == OutputKind::Device) {
        std::string error;
        m_output = openDeviceOutput(m_mixer, error);
        if (!m_output) {
            // Without a device the game still runs, silent, on the mixer's clock.
            reportProblem("sound device", error + "; playing silently");
            // The switch lasts: after termWave() the next initWave() goes straight to the clock
            // output instead of trying the device again.
            m_options.output.kind = OutputKind::Null;
        }
    }
    if (!m_output) {
        m_output = makeClockOutput(m_mixer, *m_sink, m_options.clock);
        m_output->open();
    }
    return true;
}

void Engine::termWave()
{
    // The output goes first so that nothing renders while the sounds are stopped. Music stays in
    // the mixer.
    m_output.reset();
    m_mixer.stopSounds();
}

// Frees what the mixer has stopped using. Comparing pointers keeps the current song or stream
// alive when something else was handed back.
void Engine::retire(Mixer::Retired retired)
{
    if (retired.song && retired.song == m_song.get()) {
        m_song.reset();
    }
    // Music still being read stops being read (before its samples are let go of).
    if (retired.pcm && m_musicStream && retired.pcm == m_musicStream->pcm()) {
        m_musicStream.reset();
    }
}

// Tries a stream first, then MIDI, then a wave file read whole. Each failure is reported and
// leaves silence, since the old music has been stopped by then.
void Engine::playMusic(const std::string& path)
{
    // Whatever happens next, the music that played is replaced.
    retire(m_mixer.stopMusic());
    // Long PCM music plays while it is read; everything else is read whole first.
    if (auto stream = WaveStream::start(path, kMaxFileBytes)) {
        m_musicStream = std::move(stream);
        retire(m_mixer.startWaveMusic(m_musicStream->pcm()));
        return;
    }
    std::string error;
    auto bytes = readFileBytes(path, kMaxFileBytes, error);
    if (!bytes) {
        m_problems.report(path, error);
        return;
    }
    std::span<const std::uint8_t> all(*bytes);
    if (auto smf = standardMidiBytes(all); !smf.empty()) {
        // Checked before the synth is looked for, so a damaged file is reported as such even when
        // no soundfont is loaded.
        MidiCheckResult check = checkMidi(smf);
        if (!check.ok) {
            m_problems.report(path, check.error);
            return;
        }
        if (!m_synth) {
            m_problems.report(path, m_midiTried ? "no soundfont loaded; MIDI music stays silent"
                                                : "MIDI is not initialised; MIDI music stays silent");
            return;
        }
        if (!m_synth->canRead(smf, error)) {
            m_problems.report(path, error);
            return;
        }
        auto song = MidiSong::create(*m_synth, smf, error);
        if (!song) {
            m_problems.report(path, error);
            return;
        }
        // The mixer gets a plain pointer, so the song has to stay in m_song until retire() sees it
        // come back.
        m_song = std::move(song);
        retire(m_mixer.startMidiMusic(m_song.get()));
        return;
    }
    if (looksLikeWave(all)) {
        WaveDecodeResult decoded = decodeWave(all);
        if (!decoded.pcm) {
            m_problems.report(path, decoded.error);
            return;
        }
        // The samples are complete here and handed to the mixer, so no stream is kept.
        retire(m_mixer.startWaveMusic(std::move(decoded.pcm)));
        return;
    }
    m_problems.report(path, "not a MIDI or WAVE file");
}

void Engine::fadeInMusic(int milliseconds)
{
    m_mixer.fadeInMusic(millisecondsToFrames(milliseconds));
}

void Engine::fadeOutMusic(int milliseconds)
{
    // A fade can hand music back too, so its result goes through retire() like that of a stop.
    retire(m_mixer.fadeOutMusic(millisecondsToFrames(milliseconds)));
}

void Engine::stopMusic()
{
    retire(m_mixer.stopMusic());
}

// Waits for streamed music alone; music read whole was ready when playMusic() returned.
void Engine::waitForMusicLoaded()
{
    if (m_musicStream) {
        m_musicStream->wait();
    }
}

void Engine::setMusicVolume(int volume)
{
    m_mixer.setMusicVolume(volume);
}

void Engine::setMusicSpeed(int tempo)
{
    m_mixer.setMusicTempo(tempo);
}

void Engine::setMusicPanpot(int balance)
{
    m_mixer.setMusicBalance(balance);
}

bool Engine::musicPlaying() const
{
    return m_mixer.musicPlaying();
}

bool Engine::musicLooping() const
{
    return m_mixer.musicLooped();
}

int Engine::midiTick() const
{
    return m_mixer.midiTick();
}

std::shared_ptr<const PcmData> Engine::decodeSoundFile(const std::string& path)
{
    std::string error;
    auto bytes = readFileBytes(path, kMaxFileBytes, error);
    if (!bytes) {
        m_problems.report(path, error);
        return nullptr;
    }
    WaveDecodeResult decoded = decodeWave(*bytes);
    if (!decoded.pcm) {
        m_problems.report(path, decoded.error);
        return nullptr;
    }
    return decoded.pcm;
}

// A failed decode is not cached, so the file is tried again at the next call and can play once it
// is there.
std::shared_ptr<const PcmData> Engine::soundFor(const std::string& path)
{
    if (auto cached = m_cache.find(path)) {
        return cached;
    }
    auto pcm = decodeSoundFile(path);
    if (pcm) {
        m_cache.insert(path, pcm);
    }
    return pcm;
}

void Engine::playSound(const std::string& path, int volume, int tempo, int balance)
{
    if (!m_output) {
        return; // the output is closed for a movie: accepted, and silent
    }
    if (auto pcm = soundFor(path)) {
        m_mixer.playSound(std::move(pcm), volume, tempo, balance);
    }
}

void Engine::stopSound()
{
    m_mixer.stopSounds();
}

void Engine::reserveSound(const std::string& path)
{
    // Loads the sound first if needed; one that cannot be decoded is not reserved.
    if (soundFor(path)) {
        m_cache.reserve(path);
    }
}

void Engine::cancelSound(const std::string& path)
{
    m_cache.cancel(path);
}

void Engine::cacheSound(const std::string& path)
{
    // The result is dropped: the call is made to fill the cache.
    soundFor(path);
}

// Needs no synth and reports nothing; a file that cannot be read simply counts as not valid.
bool Engine::checkValidMidi(const std::string& path) const
{
    std::string error;
    auto bytes = readFileBytes(path, kMaxFileBytes, error);
    if (!bytes) {
        return false;
    }
    auto smf = standardMidiBytes(*bytes);
    return !smf.empty() && checkMidi(smf).ok;
}

bool Engine::checkValidWave(const std::string& path) const
{
    std::string error;
    auto bytes = readFileBytes(path, kMaxFileBytes, error);
    // Decodes the whole file, so the answer costs as much as loading the sound.
    return bytes && decodeWave(*bytes).pcm != nullptr;
}

void Engine::advance(std::size_t frames)
{
    if (m_output) {
        m_output->pump(frames);
    }
}

// Turns elapsed time into frames under the manual clock; zero and negative times are ignored.
void Engine::advanceTime(std::int64_t microseconds)
{
    if (microseconds <= 0 || m_options.clock != ClockMode::Manual) {
        return;
    }
    m_clockMicroseconds += microseconds;
    // Worked out from the total time so that fractions are not lost: ten calls of 1000 µs give 441
    // frames, where 44 a call would give 440.
    const auto due = static_cast<std::uint64_t>(m_clockMicroseconds) * kOutputRate / 1000000u;
    if (due > m_clockFrames) {
        advance(static_cast<std::size_t>(due - m_clockFrames));
        // Moves on even when there is no output, so time spent with it closed is not mixed later
        // in one burst.
        m_clockFrames = due;
    }
}
} // namespace tonvex
