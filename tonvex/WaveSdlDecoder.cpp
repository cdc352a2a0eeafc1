/*
 * Lets SDL decode a WAVE file held in memory, then brings whatever sample format SDL returns down
 * to signed 16-bit. Channel count and sample size are checked before they serve as divisors. SDL's
 * buffer is freed on every return, while the samples handed back are a separate copy.
 */
#include "tonvex/WaveSdlDecoder.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace tonvex {
namespace {
struct SdlBuffer {
    Uint8* data = nullptr;
    ~SdlBuffer() { SDL_FreeWAV(data); }
};

// Copying the bytes avoids reading them through a pointer to another type, which the language does
// not allow here.
template <typename T> T readSample(const Uint8* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::int16_t fromFloat(float f)
{
    if (!(f == f)) {
        return 0; // NaN in a file plays as silence
    }
    // Without the clamp, values beyond full scale would not fit 16 bits. Both ends scale by 32767,
    // so -1.0 gives -32767.
    float scaled = std::fmax(-1.0f, std::fmin(1.0f, f)) * 32767.0f;
    return static_cast<std::int16_t>(std::lrint(scaled));
}
} // namespace

WaveDecodeResult decodeWaveWithSdl(std::span<const std::uint8_t> bytes)
{
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return WaveDecodeResult{nullptr, "file too large"};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return WaveDecodeResult{nullptr, SDL_GetError()};
    }
    SDL_AudioSpec wav{};
    SdlBuffer buffer;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, on failure too, so rw must not be closed or used
    // afterwards.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer.data, &length)) {
        return WaveDecodeResult{nullptr, std::string("cannot decode: ") + SDL_GetError()};
    }
    if (wav.channels != 1 && wav.channels != 2) {
        return WaveDecodeResult{nullptr, std::to_string(wav.channels) + " channels are not supported"};
    }
    int sampleBytes = SDL_AUDIO_BITSIZE(wav.format) / 8;
    if (sampleBytes != 1 && sampleBytes != 2 && sampleBytes != 4) {
        return WaveDecodeResult{nullptr, "unsupported decoded sample size"};
    }
    std::size_t count = length / static_cast<std::size_t>(sampleBytes);
    // Keeps whole frames: 7 stereo samples become 6.
    count -= count % static_cast<std::size_t>(wav.channels);
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = wav.freq;
    pcm->channels = wav.channels;
    pcm->samples.resize(count);
    const Uint8* p = buffer.data;
    for (std::size_t i = 0; i < count; ++i, p += sampleBytes) {
        std::int16_t s = 0;
        switch (wav.format) {
        case AUDIO_U8: s = static_cast<std::int16_t>((static_cast<int>(*p) - 128) * 256); break;
        case AUDIO_S8: s = static_cast<std::int16_t>(static_cast<Sint8>(*p) * 256); break;
        case AUDIO_S16LSB: s = readSample<Sint16>(p); break;
        // The shift keeps the upper half: 0x12345678 becomes 0x1234.
        case AUDIO_S32LSB: s = static_cast<std::int16_t>(readSample<Sint32>(p) >> 16); break;
        case AUDIO_F32LSB: s = fromFloat(readSample<float>(p)); break;
        default: return WaveDecodeResult{nullptr, "unsupported decoded sample format"};
        }
        pcm->samples[i] = s;
    }
    return WaveDecodeResult{std::move(pcm), {}};
}
} // namespace tonvex
