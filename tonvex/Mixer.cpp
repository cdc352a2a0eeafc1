/*
 * Mixes music and sound effects in floating point, block by block, then rounds and clips the sum
 * once to 16 bits, so that loud voices may overlap without clipping one by one. Control calls
 * change the voices, ramps and pointers under the lock that render() holds for its whole call, so
 * a change lands between two calls of render(), never inside one. The audio thread only marks
 * music and voices inactive; their data stays referenced until a later control call detaches or
 * collects it. Position and state go back through atomics, readable without the lock.
 */
#include "tonvex/Mixer.h"

#include "tonvex/MidiSynth.h"

#include <algorithm>

namespace tonvex {
namespace {
std::int16_t toSample(float v)
{
    // Clamping comes first because converting a float outside the range of the integer type is
    // undefined. The cast drops the fraction, so the half added away from zero makes it round: 1.5
    // becomes 2, -1.5 becomes -2, and 32767 becomes 32767.5 and then 32767 again.
    v = std::clamp(v, -32768.0f, 32767.0f);
    return static_cast<std::int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
}
} // namespace

Mixer::Mixer()
    : m_mix(kMaxBlockFrames * kOutputChannels), m_voice(kMaxBlockFrames * kOutputChannels),
      m_synthOut(kMaxBlockFrames * kOutputChannels)
{
}

Mixer::~Mixer() = default;

void Mixer::render(std::int16_t* stereo, std::size_t frames)
{
    std::lock_guard guard(m_lock);
    while (frames > 0) {
        // The scratch buffers hold kMaxBlockFrames frames, so a longer request is made in several
        // passes.
        std::size_t n = std::min(frames, kMaxBlockFrames);
        std::fill(m_mix.begin(), m_mix.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.0f);
        renderBlock(m_mix.data(), n);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            stereo[i] = toSample(m_mix[i]);
        }
        stereo += 2 * n;
        frames -= n;
        m_framesRendered.fetch_add(n, std::memory_order_release);
    }
}

void Mixer::renderBlock(float* mix, std::size_t frames)
{
    if (m_musicActive) {
        renderMusic(mix, frames);
    }
    for (SoundVoice& v : m_sounds) {
        if (!v.active) {
            continue;
        }
        v.reader.mixInto(mix, frames, v.gain.left, v.gain.right);
        if (v.reader.finished()) {
            v.active = false; // the data is let go of by the caller's thread
        }
    }
}

void Mixer::renderMusic(float* mix, std::size_t frames)
{
    float* music = m_voice.data();
    std::size_t got = 0;
    if (m_musicKind == MusicKind::Wave) {
        got = m_musicReader.read(music, frames);
        // The reader only counts its wraps, so a loop shows as a difference from the count last
        // seen. The flag then stays set until the music is detached.
        if (m_musicReader.wraps() != m_musicWraps) {
            m_musicWraps = m_musicReader.wraps();
            m_musicLooped.store(true, std::memory_order_release);
        }
    } else if (m_musicKind == MusicKind::Midi && m_synth && m_musicSong) {
        std::int16_t* synthOut = m_synthOut.data();
        m_synth->render(synthOut, frames);
        for (std::size_t i = 0; i < 2 * frames; ++i) {
            music[i] = synthOut[i];
        }
        got = frames;
        MidiSong::Progress p = m_musicSong->progress();
        m_midiTick.store(p.tick, std::memory_order_release);
        if (p.wrapped) {
            m_musicLooped.store(true, std::memory_order_release);
        }
        if (p.ended) {
            m_musicActive = false;
        }
    }
    // The ramps step once for each frame of music got, not for each frame asked for, so a fade
    // stands still while a wave still being read has no frames ready. Once one ramp moves, all
    // four are stepped; those at rest just return their value.
    if (m_musicVolume.moving() || m_musicFade.moving() || m_musicLeft.moving() || m_musicRight.moving()) {
        for (std::size_t i = 0; i < got; ++i) {
            float g = m_musicVolume.next() * m_musicFade.next();
            mix[2 * i] += music[2 * i] * g * m_musicLeft.next();
            mix[2 * i + 1] += music[2 * i + 1] * g * m_musicRight.next();
        }
    } else {
        // Steady gains, the usual case, in a loop the compiler can vectorise.
        const float g = m_musicVolume.value() * m_musicFade.value();
        const float gl = g * m_musicLeft.value(), gr = g * m_musicRight.value();
        for (std::size_t i = 0; i < got; ++i) {
            mix[2 * i] += music[2 * i] * gl;
            mix[2 * i + 1] += music[2 * i + 1] * gr;
        }
    }
    m_musicFrames += frames;
    if (m_musicKind == MusicKind::Wave && m_musicReader.finished()) {
        m_musicActive = false;
    }
    // The last step of a ramp assigns its target exactly, so a finished fade-out compares as zero
    // without a tolerance.
    if (m_fadeStops && !m_musicFade.moving() && m_musicFade.value() <= 0.0f) {
        m_musicActive = false;
    }
    if (!m_musicActive) {
        // Music that has faded out is no music: no position either.
        m_musicPlaying.store(false, std::memory_order_release);
        m_midiTick.store(0, std::memory_order_release);
    }
}

void Mixer::setSynth(MidiSynth* synth)
{
    // Once this returns, render() no longer touches the previous synthesiser.
    std::lock_guard guard(m_lock);
    m_synth = synth;
}

// Needs m_lock held. Volume, tempo and balance are left alone, so the next music takes them over;
// the fade goes back to full.
Mixer::Retired Mixer::detachMusicLocked()
{
    Retired retired{std::move(m_musicPcm), m_musicSong};
    m_musicPcm.reset();
    m_musicSong = nullptr;
    m_musicKind = MusicKind::None;
    m_musicActive = false;
    m_fadeStops = false;
    m_musicFade.set(1.0f);
    // The reader holds a plain pointer into the data being handed back, so it must be replaced
    // too.
    m_musicReader = Resampler();
    m_musicWraps = 0;
    // Zero marks music not yet heard, which lets the setters jump to a value instead of gliding.
    m_musicFrames = 0;
    m_musicPlaying.store(false, std::memory_order_release);
    m_musicLooped.store(false, std::memory_order_release);
    m_midiTick.store(0, std::memory_order_release);
    return retired;
}

// The data must not be null: its rate is read here.
Mixer::Retired Mixer::startWaveMusic(std::shared_ptr<const PcmData> pcm)
{
    std::lock_guard guard(m_lock);
    Retired retired = detachMusicLocked();
    m_musicPcm = std::move(pcm);
    m_musicReader = Resampler(m_musicPcm.get(), Looping::Yes);
    m_musicReader.setStep(resampleStep(m_musicPcm->rate, m_musicTempo));
    m_musicKind = MusicKind::Wave;
    m_musicActive = true;
    m_musicPlaying.store(true, std::memory_order_release);
    return retired;
}

Mixer::Retired Mixer::startMidiMusic(MidiSong* song)
{
    std::lock_guard guard(m_lock);
    Retired retired = detachMusicLocked();
    m_musicSong = song;
    m_musicSong->setTempo(m_musicTempo);
    m_musicKind = MusicKind::Midi;
    m_musicActive = true;
    m_musicPlaying.store(true, std::memory_order_release);
    return retired;
}

Mixer::Retired Mixer::stopMusic()
{
    std::lock_guard guard(m_lock);
    return detachMusicLocked();
}

void Mixer::fadeInMusic(std::uint64_t frames)
{
    std::lock_guard guard(m_lock);
    if (!m_musicActive) {
        return;
    }
    // Also calls off a fade-out under way, which would otherwise still stop the music.
    m_fadeStops = false;
    m_musicFade.set(frames == 0 ? 1.0f : 0.0f);
    m_musicFade.moveTo(1.0f, frames);
}

Mixer::Retired Mixer::fadeOutMusic(std::uint64_t frames)
{
    std::lock_guard guard(m_lock);
    if (frames == 0 || !m_musicActive) {
        return detachMusicLocked();
    }
    m_fadeStops = true;
    // Starts from the present gain, so fading out halfway through a fade-in makes no jump. Nothing
    // is handed back yet, as the mixer goes on using the music until a later call detaches it.
    m_musicFade.moveTo(0.0f, frames);
    return {};
}

void Mixer::setMusicVolume(int volume)
{
    std::lock_guard guard(m_lock);
    // Before the first frame of new music there is nothing to glide from.
    m_musicLevel = volume;
    m_musicVolume.moveTo(volumeToGain(volume) * m_musicMaster, m_musicFrames == 0 ? 0 : kGlideFrames);
}

void Mixer::setMasterVolumes(int music, int sound)
{
    std::lock_guard guard(m_lock);
    m_musicMaster = volumeToGain(music);
    m_soundMaster = volumeToGain(sound);
    // Worked out again from the stored level, so repeated changes of the master never compound.
    // Sounds already playing keep the gain they started with.
    m_musicVolume.moveTo(volumeToGain(m_musicLevel) * m_musicMaster, m_musicFrames == 0 ? 0 : kGlideFrames);
}

void Mixer::setMusicTempo(int tempo)
{
    std::lock_guard guard(m_lock);
    m_musicTempo = tempo;
    if (m_musicKind == MusicKind::Wave && m_musicPcm) {
        m_musicReader.setStep(resampleStep(m_musicPcm->rate, tempo));
    } else if (m_musicKind == MusicKind::Midi && m_musicSong) {
        m_musicSong->setTempo(tempo);
    }
}

void Mixer::setMusicBalance(int balance)
{
    std::lock_guard guard(m_lock);
    StereoGain g = balanceToGain(balance);
    std::uint64_t glide = m_musicFrames == 0 ? 0 : kGlideFrames;
    m_musicLeft.moveTo(g.left, glide);
    m_musicRight.moveTo(g.right, glide);
}

// Needs m_lock held. Moving the pointers into the caller's array frees nothing here; at most
// kSoundVoices entries are filled, which leaves the last one for a voice pushed out by
// playSound().
void Mixer::collectFinishedLocked(Released& released)
{
    std::size_t n = 0;
    for (SoundVoice& v : m_sounds) {
        if (!v.active && v.pcm) {
            released[n++] = std::move(v.pcm);
            v.pcm.reset();
        }
    }
}

void Mixer::playSound(std::shared_ptr<const PcmData> pcm, int volume, int tempo, int balance)
{
    // A sound without frames would take a voice, perhaps from one still sounding, and play
    // nothing.
    if (!pcm || pcm->frames() == 0) {
        return;
    }
    // Gains and step are worked out before taking the lock.
    StereoGain pan = balanceToGain(balance);
    float gain;
    {
        std::lock_guard guard(m_lock);
        gain = volumeToGain(volume) * m_soundMaster;
    }
    std::uint64_t step = resampleStep(pcm->rate, tempo);
    // Declared before the lock so that what it holds is let go of after the lock is.
    Released released;
    {
        std::lock_guard guard(m_lock);
        collectFinishedLocked(released);
        SoundVoice* slot = nullptr;
        for (SoundVoice& v : m_sounds) {
            if (!v.active) {
                slot = &v;
                break;
            }
        }
        if (!slot) {
            // Serials only grow, so the smallest belongs to the sound started first: with serials
            // 1 to 16 playing, the 17th sound replaces serial 1.
            slot = &*std::min_element(m_sounds.begin(), m_sounds.end(),
                                      [](const SoundVoice& a, const SoundVoice& b) { return a.serial < b.serial; });
            released[kSoundVoices] = std::move(slot->pcm);
        }
        // The voice must own the data before the reader is built, since the reader keeps only the
        // plain pointer.
        slot->pcm = std::move(pcm);
        slot->reader = Resampler(slot->pcm.get(), Looping::No);
        slot->reader.setStep(step);
        slot->gain = StereoGain{pan.left * gain, pan.right * gain};
        slot->serial = m_nextSerial++;
        slot->active = true;
    }
}

void Mixer::stopSounds()
{
    Released released; // declared before the lock, so let go of after it
    std::lock_guard guard(m_lock);
    // With every voice inactive, the collection below takes the data of all of them.
    for (SoundVoice& v : m_sounds) {
        v.active = false;
    }
    collectFinishedLocked(released);
}

// A voice that has played to its end no longer counts, even while its data waits to be collected.
int Mixer::activeSounds() const
{
    std::lock_guard guard(m_lock);
    return static_cast<int>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [](const SoundVoice& v) { return v.active; }));
}
} // namespace tonvex
