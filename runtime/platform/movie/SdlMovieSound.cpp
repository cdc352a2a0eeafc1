/*
 * Plays a movie's decoded samples by pushing them into an SDL device queue that SDL drains on its
 * own. The static open makes the device and starts it, and the object then owns both until its
 * destructor.
 */
#include "runtime/platform/movie/SdlMovieSound.h"

#include <SDL.h>

std::unique_ptr<SdlMovieSound> SdlMovieSound::open(int rate, int channels)
{
    // A successful start of the subsystem is counted, so the failure path below and the destructor
    // each give one back.
    if (rate <= 0 || channels <= 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 2048;
    // No allowed changes: SDL converts to whatever the device takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; queued samples would stay silent without this.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlMovieSound>(new SdlMovieSound(device, rate, channels));
}

SdlMovieSound::SdlMovieSound(std::uint32_t device, int rate, int channels)
    : m_device(device), m_rate(rate), m_channels(channels)
{
}

SdlMovieSound::~SdlMovieSound()
{
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMovieSound::queue(const std::int16_t* samples, std::size_t count)
{
    if (count > 0) {
        // SDL counts bytes and copies them: 2048 values make 4096 bytes.
        SDL_QueueAudio(m_device, samples, static_cast<Uint32>(count * sizeof(std::int16_t)));
    }
}

void SdlMovieSound::setPaused(bool paused)
{
    SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}
