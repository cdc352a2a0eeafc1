/*
 * Turns the bytes of a WAVE file into signed 16-bit samples. The chunk walk finds the format
 * fields and the place of the data, the layout reader checks channels and rate, and then the
 * decoder chooses by the format tag: plain PCM is converted here, anything else goes through SDL.
 * The layout reader, the PCM check and the conversion keep no state, so the streaming reader can
 * use them with just the head of a file in memory. Errors travel as text, and an empty string
 * means success.
 */
#include "tonvex/WaveDecoder.h"

#include "tonvex/ByteReader.h"
#include "tonvex/WaveSdlDecoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

namespace tonvex {
namespace {
constexpr std::uint16_t kFormatPcm = 1;

WaveDecodeResult failure(std::string reason)
{
    return WaveDecodeResult{nullptr, std::move(reason)};
}

// Walks the chunks after "RIFF....WAVE" that start inside the head. The RIFF size is not trusted:
// old tools wrote it wrong, so the walk ends at the end of the file. A chunk that claims more
// bytes than the file holds is a fault when it is the data or format chunk, and harmless after
// them.
std::string findChunks(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                       std::span<const std::uint8_t>& format, WaveLayout& layout)
{
    // The first format chunk and the first data chunk count; later ones are stepped over like
    // unknown chunks. Either may come first.
    bool haveFormat = false, haveData = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= head.size()) {
        ByteReader header(head.subspan(static_cast<std::size_t>(pos), 8));
        std::uint32_t id = header.u32();
        std::uint32_t size = header.u32();
        std::uint64_t bodyStart = pos + 8;
        // This cannot wrap: the loop condition keeps bodyStart within the head, and readWaveLayout
        // has raised fileSize to at least the head's length.
        std::uint64_t remaining = fileSize - bodyStart;
        if (size > remaining) {
            if (id == fourCc("data") && !haveData) {
                return "data chunk is truncated (" + std::to_string(remaining) + " of " + std::to_string(size) +
                       " bytes)";
            }
            if (id == fourCc("fmt ") && !haveFormat) {
                return "format chunk is truncated";
            }
            // There is no next chunk to find after one that overruns the file. What was found
            // before it still counts, so a good format and data chunk followed by an oversized one
            // are accepted.
            break;
        }
        if (id == fourCc("fmt ") && !haveFormat) {
            // The format fields are read from memory, so the whole chunk must lie in the head. The
            // data chunk is recorded by offset and size alone and may reach beyond it.
            if (bodyStart + size > head.size()) {
                return "format chunk lies too far into the file";
            }
            // This is a view into the caller's bytes, not a copy, so it is valid only as long as
            // they are.
            format = head.subspan(static_cast<std::size_t>(bodyStart), size);
            haveFormat = true;
        } else if (id == fourCc("data") && !haveData) {
            layout.dataOffset = bodyStart;
            layout.dataSize = size;
            haveData = true;
        }
        pos = bodyStart + size + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat) {
        return "no format chunk";
    }
    if (!haveData) {
        return "no data chunk";
    }
    return {};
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

// The layout comes back partly or wholly filled even with an error, so callers must look at the
// error before they use any field.
WaveLayoutResult readWaveLayout(std::span<const std::uint8_t> head, std::uint64_t fileSize)
{
    WaveLayoutResult result;
    if (!looksLikeWave(head)) {
        result.error = head.size() < 12 ? "too short for a WAVE file" : "not a WAVE file";
        return result;
    }
    fileSize = std::max<std::uint64_t>(fileSize, head.size());
    std::span<const std::uint8_t> format;
    result.error = findChunks(head, fileSize, format, result.layout);
    if (!result.error.empty()) {
        return result;
    }
    if (format.size() < 16) {
        result.error = "format chunk is too short";
        return result;
    }
    ByteReader fmt(format);
    WaveLayout& l = result.layout;
    l.tag = fmt.u16();
    l.channels = fmt.u16();
    std::uint32_t rate = fmt.u32();
    fmt.u32(); // bytes per second: derived, often wrong in old files
    l.blockAlign = fmt.u16();
    l.bits = fmt.u16();
    if (l.channels != 1 && l.channels != 2) {
        result.error = std::to_string(l.channels) + " channels are not supported";
    } else if (rate < static_cast<std::uint32_t>(kMinWaveRate) || rate > static_cast<std::uint32_t>(kMaxWaveRate)) {
        result.error = "sample rate " + std::to_string(rate) + " is out of range";
    }
    // An excessive rate already has its error by now; holding it to the limit keeps the cast to
    // int in range.
    l.rate = static_cast<int>(std::min<std::uint32_t>(rate, kMaxWaveRate));
    return result;
}

std::string pcmLayoutProblem(const WaveLayout& layout)
{
    if (layout.bits != 8 && layout.bits != 16) {
        return "PCM with " + std::to_string(layout.bits) + " bits per sample is not supported";
    }
    // Stereo at 16 bits needs 2 * 16 / 8 = 4. With one or two channels the match also rules out a
    // block size of zero, by which decodeWave and WaveStream divide.
    if (layout.blockAlign != layout.channels * layout.bits / 8) {
        return "block size " + std::to_string(layout.blockAlign) + " does not fit the format";
    }
    return {};
}

void convertPcm(int bits, std::span<const std::uint8_t> in, std::int16_t* out)
{
    if (bits == 8) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            // Eight-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            out[i] = static_cast<std::int16_t>((static_cast<int>(in[i]) - 128) * 256);
        }
        return;
    }
    // An odd last byte is dropped, as it is only half a sample.
    std::size_t count = in.size() / 2;
    if constexpr (std::endian::native == std::endian::little) {
        if (count > 0) {
            std::memcpy(out, in.data(), count * 2); // the file's order is the machine's
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[2 * i] | (in[2 * i + 1] << 8)));
        }
    }
}

WaveDecodeResult decodeWave(std::span<const std::uint8_t> bytes)
{
    WaveLayoutResult found = readWaveLayout(bytes, bytes.size());
    if (!found.error.empty()) {
        return failure(found.error);
    }
    const WaveLayout& l = found.layout;
    if (l.tag == kFormatPcm) {
        if (std::string problem = pcmLayoutProblem(l); !problem.empty()) {
            return failure(problem);
        }
        // The range lies inside the bytes, because the chunk walk refused a data chunk longer than
        // what remained of them.
        auto data = bytes.subspan(static_cast<std::size_t>(l.dataOffset), static_cast<std::size_t>(l.dataSize));
        // The division drops an incomplete last frame: 10 bytes with a block size of 4 give 2
        // frames.
        std::size_t frames = data.size() / static_cast<std::size_t>(l.blockAlign);
        auto pcm = std::make_shared<PcmData>();
        pcm->rate = l.rate;
        pcm->channels = l.channels;
        pcm->samples.resize(frames * static_cast<std::size_t>(l.channels));
        convertPcm(l.bits, data.first(frames * static_cast<std::size_t>(l.blockAlign)), pcm->samples.data());
        return WaveDecodeResult{std::move(pcm), {}};
    }
    // The compressed kinds go to SDL's decoder, which checks them itself; what it returns is
    // checked again here so that our own limits hold for every file.
    WaveDecodeResult result = decodeWaveWithSdl(bytes);
    // The header's channels and rate have passed the limits, so equality carries those limits over
    // to the decoded sound. A null result skips this test and keeps the decoder's own error.
    if (result.pcm && (result.pcm->channels != l.channels || result.pcm->rate != l.rate)) {
        return failure("decoder returned a different format");
    }
    return result;
}
} // namespace tonvex
