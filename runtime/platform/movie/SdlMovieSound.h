#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A movie's own sound: an SDL audio device opened for the movie alone (the audio library has let
// go of its wave output for the movie's length), fed with 16-bit interleaved samples.
class SdlMovieSound {
public:
    // Null when no device can be opened; the movie then plays without sound.
    static std::unique_ptr<SdlMovieSound> open(int rate, int channels);
    ~SdlMovieSound();
    SdlMovieSound(const SdlMovieSound&) = delete;
    SdlMovieSound& operator=(const SdlMovieSound&) = delete;

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    // Samples of every channel in turn; count is the number of int16 values.
    void queue(const std::int16_t* samples, std::size_t count);
    void setPaused(bool paused);

private:
    SdlMovieSound(std::uint32_t device, int rate, int channels);

    std::uint32_t m_device;
    int m_rate;
    int m_channels;
};
