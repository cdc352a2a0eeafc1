#include "tonvex/WaveDecoder.h"

#include "tonvex/ByteReader.h"
#include "tonvex/WaveSdlDecoder.h"

#include <bit>
#include <cstring>
#include <optional>

namespace tonvex {
namespace {
constexpr std::uint16_t kFormatPcm = 1;

struct WaveChunks {
    std::span<const std::uint8_t> format;
    std::span<const std::uint8_t> data;
    bool haveFormat = false;
    bool haveData = false;
};

WaveDecodeResult failure(std::string reason)
{
    return WaveDecodeResult{nullptr, std::move(reason)};
}

// Walks the chunks after "RIFF....WAVE". The RIFF size is not trusted: old tools wrote it wrong,
// so the walk ends at the end of the bytes. A chunk that claims more bytes than remain is only
// accepted as the last one when it is the data chunk, and then only as a fault.
std::optional<std::string> findChunks(std::span<const std::uint8_t> bytes, WaveChunks& chunks)
{
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        ByteReader header(bytes.subspan(pos, 8));
        std::uint32_t id = header.u32();
        std::uint32_t size = header.u32();
        std::size_t bodyStart = pos + 8;
        std::size_t remaining = bytes.size() - bodyStart;
        if (size > remaining) {
            if (id == fourCc("data")) {
                return "data chunk is truncated (" + std::to_string(remaining) + " of " + std::to_string(size) +
                       " bytes)";
            }
            if (id == fourCc("fmt ")) {
                return std::string("format chunk is truncated");
            }
            break; // a damaged trailing chunk after what we need is harmless
        }
        auto body = bytes.subspan(bodyStart, size);
        if (id == fourCc("fmt ") && !chunks.haveFormat) {
            chunks.format = body;
            chunks.haveFormat = true;
        } else if (id == fourCc("data") && !chunks.haveData) {
            chunks.data = body;
            chunks.haveData = true;
        }
        pos = bodyStart + size + (size & 1u); // chunks are padded to even sizes
    }
    if (!chunks.haveFormat) {
        return std::string("no format chunk");
    }
    if (!chunks.haveData) {
        return std::string("no data chunk");
    }
    return std::nullopt;
}

WaveDecodeResult decodePcm(int channels, int rate, int bits, int blockAlign, std::span<const std::uint8_t> data)
{
    if (bits != 8 && bits != 16) {
        return failure("PCM with " + std::to_string(bits) + " bits per sample is not supported");
    }
    int bytesPerSample = bits / 8;
    if (blockAlign != channels * bytesPerSample) {
        return failure("block size " + std::to_string(blockAlign) + " does not fit the format");
    }
    std::size_t frames = data.size() / static_cast<std::size_t>(blockAlign);
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = rate;
    pcm->channels = channels;
    pcm->samples.resize(frames * static_cast<std::size_t>(channels));
    std::size_t count = pcm->samples.size();
    if (bits == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            pcm->samples[i] = static_cast<std::int16_t>((static_cast<int>(data[i]) - 128) * 256);
        }
    } else if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) {
            std::memcpy(pcm->samples.data(), data.data(), count * 2); // the file's order is the machine's
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            pcm->samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
        }
    }
    return WaveDecodeResult{std::move(pcm), {}};
}
} // namespace

bool looksLikeWave(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 12) {
        return false;
    }
    ByteReader r(bytes);
    std::uint32_t riff = r.u32();
    r.u32();
    return riff == fourCc("RIFF") && r.u32() == fourCc("WAVE");
}

WaveDecodeResult decodeWave(std::span<const std::uint8_t> bytes)
{
    if (!looksLikeWave(bytes)) {
        return failure(bytes.size() < 12 ? "too short for a WAVE file" : "not a WAVE file");
    }
    WaveChunks chunks;
    if (auto problem = findChunks(bytes, chunks)) {
        return failure(*problem);
    }
    if (chunks.format.size() < 16) {
        return failure("format chunk is too short");
    }
    ByteReader fmt(chunks.format);
    std::uint16_t tag = fmt.u16();
    int channels = fmt.u16();
    std::uint32_t rate = fmt.u32();
    fmt.u32(); // bytes per second: derived, often wrong in old files
    int blockAlign = fmt.u16();
    int bits = fmt.u16();
    if (channels != 1 && channels != 2) {
        return failure(std::to_string(channels) + " channels are not supported");
    }
    if (rate < static_cast<std::uint32_t>(kMinWaveRate) || rate > static_cast<std::uint32_t>(kMaxWaveRate)) {
        return failure("sample rate " + std::to_string(rate) + " is out of range");
    }
    if (tag == kFormatPcm) {
        return decodePcm(channels, static_cast<int>(rate), bits, blockAlign, chunks.data);
    }
    // The compressed kinds go to SDL's decoder, which checks them itself; what it returns is
    // checked again here so that our own limits hold for every file.
    WaveDecodeResult result = decodeWaveWithSdl(bytes);
    if (result.pcm && (result.pcm->channels != channels || result.pcm->rate != static_cast<int>(rate))) {
        return failure("decoder returned a different format");
    }
    return result;
}
} // namespace tonvex
