#include "tonvex/AudioFormat.h"
#include "tonvex/Mixer.h"
#include "tonvex/Output.h"

#include <SDL.h>

#include <string>

namespace tonvex {
namespace {
// One SDL audio device whose callback is the mixer. The runtime uses SDL too, so the audio
// subsystem is started and stopped by reference count, never for the whole library.
class SdlOutput final : public Output {
public:
    explicit SdlOutput(Mixer& mixer) : m_mixer(mixer) {}
    ~SdlOutput() override { close(); }

    bool open() override
    {
        if (m_device != 0) {
            return true;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            m_error = std::string("cannot start SDL audio: ") + SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = kOutputChannels;
        want.samples = 1024;
        want.callback = &SdlOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts when the hardware differs, so the mixer always makes
        // exactly 44.1 kHz 16-bit stereo.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            m_error = std::string("cannot open: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void close() override
    {
        if (m_device == 0) {
            return;
        }
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const std::string& error() const { return m_error; }

private:
    static void callback(void* self, Uint8* stream, int length)
    {
        auto* out = static_cast<SdlOutput*>(self);
        std::size_t frames = static_cast<std::size_t>(length) / (kOutputChannels * sizeof(std::int16_t));
        out->m_mixer.render(reinterpret_cast<std::int16_t*>(stream), frames);
    }

    Mixer& m_mixer;
    SDL_AudioDeviceID m_device = 0;
    std::string m_error;
};
} // namespace

std::unique_ptr<Output> openDeviceOutput(Mixer& mixer, std::string& error)
{
    auto output = std::make_unique<SdlOutput>(mixer);
    if (!output->open()) {
        error = output->error();
        return nullptr;
    }
    return output;
}
} // namespace tonvex
