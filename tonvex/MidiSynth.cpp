/*
 * Plays MIDI through FluidSynth with two synthesisers: one makes the music, the other, the probe,
 * tries files out so that a bad one does not disturb what is sounding. MidiSynth::create builds
 * both but loads the soundfont into the first alone. MidiSong attaches a looping player to that
 * synthesiser, and render both produces the audio and moves the player on. A song keeps a plain
 * pointer to its synthesiser and uses it in its destructor, so the song must be destroyed first.
 */
#include "tonvex/MidiSynth.h"

#include "tonvex/AudioFormat.h"
#include "tonvex/Diagnostics.h"
#include "tonvex/SoundfontCheck.h"
#include "tonvex/Units.h"

#include <fluidsynth.h>

#include <cstring>
#include <filesystem>
#include <mutex>

namespace tonvex {
namespace {
// FluidSynth logs from whichever thread meets the problem, the audio thread included, so the
// message is kept in a fixed buffer per thread instead of being printed or allocated.
thread_local char t_lastError[256];

// Keeps errors and panics, drops lower levels. A later message replaces an earlier one, and one
// too long for the buffer is cut to 255 characters.
void keepFluidMessage(int level, const char* message, void*)
{
    if ((level == FLUID_PANIC || level == FLUID_ERR) && message) {
        std::strncpy(t_lastError, message, sizeof t_lastError - 1);
        t_lastError[sizeof t_lastError - 1] = '\0';
    }
}

void routeFluidLog()
{
    // The log functions belong to the whole process, so they are set once however many
    // synthesisers are created.
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, keepFluidMessage, nullptr);
        }
    });
}

// Has to run on the thread that made the failing call, since the message is kept per thread. The
// entry points empty the buffer first, so an old message is not blamed for a new failure.
std::string withFluidReason(std::string reason)
{
    std::string fluid = lastFluidError();
    if (!fluid.empty()) {
        reason += " (" + fluid + ")";
    }
    return reason;
}
} // namespace

std::string lastFluidError()
{
    return t_lastError;
}

std::unique_ptr<MidiSynth> MidiSynth::create(const std::string& soundfontPath)
{
    routeFluidLog();
    t_lastError[0] = '\0';
    // Owned from the start: an early return below destroys the half-built object, and the
    // destructor skips the handles that are still null.
    std::unique_ptr<MidiSynth> synth(new MidiSynth());
    synth->m_settings = new_fluid_settings();
    if (!synth->m_settings) {
        reportProblem(soundfontPath, withFluidReason("cannot create the synthesiser settings"));
        return nullptr;
    }
    // Set before new_fluid_synth, which takes the sample rate and the number of cores from these
    // settings.
    fluid_settings_setnum(synth->m_settings, "synth.sample-rate", kOutputRate);
    fluid_settings_setint(synth->m_settings, "synth.threadsafe-api", 1);
    fluid_settings_setint(synth->m_settings, "synth.cpu-cores", 1);
    fluid_settings_setnum(synth->m_settings, "synth.gain", 0.4);
    // The player's time follows the rendered samples instead of the system clock, so the music
    // moves exactly as far as audio is mixed, at whatever pace that happens.
    fluid_settings_setstr(synth->m_settings, "player.timing-source", "sample");
    fluid_settings_setint(synth->m_settings, "player.reset-synth", 1);
    synth->m_synth = new_fluid_synth(synth->m_settings);
    synth->m_probeSettings = new_fluid_settings();
    if (synth->m_probeSettings) {
        fluid_settings_setnum(synth->m_probeSettings, "synth.sample-rate", kOutputRate);
        fluid_settings_setstr(synth->m_probeSettings, "player.timing-source", "sample");
        // The probe's audio is thrown away, so effects would be wasted work.
        fluid_settings_setint(synth->m_probeSettings, "synth.reverb.active", 0);
        fluid_settings_setint(synth->m_probeSettings, "synth.chorus.active", 0);
        synth->m_probe = new_fluid_synth(synth->m_probeSettings);
    }
    if (!synth->m_synth || !synth->m_probe) {
        reportProblem(soundfontPath, withFluidReason("cannot create the synthesiser"));
        return nullptr;
    }
    // Comes before the loading, so a soundfont refused here does not reach FluidSynth's own
    // loader.
    if (auto problem = checkSoundfontOutline(soundfontPath)) {
        reportProblem(soundfontPath, *problem + "; MIDI music stays silent");
        return nullptr;
    }
    // The 1 makes the channels choose their presets again, now from the new soundfont.
    if (fluid_synth_sfload(synth->m_synth, soundfontPath.c_str(), 1) == FLUID_FAILED) {
        reportProblem(soundfontPath, withFluidReason("soundfont cannot be loaded; MIDI music stays silent"));
        return nullptr;
    }
    return synth;
}

// A synthesiser goes before its settings, because it uses them for as long as it lives.
MidiSynth::~MidiSynth()
{
    if (m_probe) {
        delete_fluid_synth(m_probe);
    }
    if (m_probeSettings) {
        delete_fluid_settings(m_probeSettings);
    }
    if (m_synth) {
        delete_fluid_synth(m_synth);
    }
    if (m_settings) {
        delete_fluid_settings(m_settings);
    }
}

void MidiSynth::render(std::int16_t* stereo, std::size_t frames)
{
    // Left and right share one buffer: left starts at 0, right at 1, both in steps of 2. The
    // buffer must therefore hold 2 * frames samples.
    fluid_synth_write_s16(m_synth, static_cast<int>(frames), stereo, 0, 2, stereo, 1, 2);
}

void MidiSynth::reset()
{
    // Channel -1 means all channels. This cuts voices off at once instead of letting them fade
    // through their release, then the reset puts controllers and programs back.
    fluid_synth_all_sounds_off(m_synth, -1);
    fluid_synth_system_reset(m_synth);
}

// A trial run on the probe. It is needed because adding a file to a player does not parse it, so a
// broken one would otherwise show up only once the music is being rendered.
bool MidiSynth::canRead(std::span<const std::uint8_t> smf, std::string& error)
{
    t_lastError[0] = '\0';
    fluid_player_t* player = new_fluid_player(m_probe);
    if (!player) {
        error = withFluidReason("cannot create a MIDI player");
        return false;
    }
    // Played once only: a file the reader refuses ends the player at once instead of looping.
    bool readable = fluid_player_add_mem(player, smf.data(), smf.size()) == FLUID_OK &&
                    fluid_player_set_loop(player, 1) == FLUID_OK && fluid_player_play(player) == FLUID_OK;
    if (readable) {
        // The player reads the file on its first tick, which comes with the first rendered block.
        std::int16_t block[2 * 64];
        fluid_synth_write_s16(m_probe, 64, block, 0, 2, block, 1, 2);
        // Still playing after 64 frames means the file was read. A song that ended within them
        // would count as unreadable too.
        readable = fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
    }
    // The player is removed before the reset, so it can send nothing more and the next trial
    // starts from default channel state.
    fluid_player_stop(player);
    delete_fluid_player(player);
    fluid_synth_system_reset(m_probe);
    if (!readable) {
        error = withFluidReason("the synthesiser cannot read the file");
    }
    return readable;
}

std::unique_ptr<MidiSong> MidiSong::create(MidiSynth& synth, std::span<const std::uint8_t> smf, std::string& error)
{
    t_lastError[0] = '\0';
    std::unique_ptr<MidiSong> song(new MidiSong());
    song->m_synth = &synth;
    song->m_player = new_fluid_player(synth.handle());
    if (!song->m_player) {
        error = withFluidReason("cannot create a MIDI player");
        return nullptr;
    }
    // FluidSynth copies the bytes, so the caller may free them once this returns.
    if (fluid_player_add_mem(song->m_player, smf.data(), smf.size()) != FLUID_OK) {
        error = withFluidReason("MIDI player refused the file");
        return nullptr;
    }
    // Repeats without end; the music stops when the song is destroyed.
    fluid_player_set_loop(song->m_player, -1);
    if (fluid_player_play(song->m_player) != FLUID_OK) {
        error = withFluidReason("MIDI player cannot start");
        return nullptr;
    }
    return song;
}

// The player goes first, so that no new notes start after the reset silences the old ones. When
// create failed to get a player, there is nothing to undo.
MidiSong::~MidiSong()
{
    if (m_player) {
        fluid_player_stop(m_player);
        delete_fluid_player(m_player);
        m_synth->reset();
    }
}

void MidiSong::setTempo(int tempo)
{
    // The internal mode multiplies the file's own tempo, so tempo changes inside the song keep
    // their effect.
    fluid_player_set_tempo(m_player, FLUID_PLAYER_TEMPO_INTERNAL, tempoFactor(tempo));
}

MidiSong::Progress MidiSong::progress()
{
    Progress p;
    p.tick = fluid_player_get_current_tick(m_player);
    // The player starts the file again at tick 0 when it reaches the end.
    p.wrapped = p.tick < m_lastTick;
    // Remembered for the next call: after tick 1900, tick 40 reports a wrap, and tick 90 after
    // that does not. Calls must come often enough that a new round has not yet passed the old
    // tick.
    m_lastTick = p.tick;
    p.ended = fluid_player_get_status(m_player) == FLUID_PLAYER_DONE;
    return p;
}

std::string defaultSoundfont(const std::string& fullSoundfont)
{
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as not being a file instead of
    // throwing. The fallback is returned without checking that it exists.
    return std::filesystem::is_regular_file(fullSoundfont, ec) ? fullSoundfont : kDefaultSoundfont;
}

} // namespace tonvex
