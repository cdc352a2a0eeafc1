#pragma once

#include "tonvex/WaveDecoder.h"

namespace tonvex {
// Decodes the WAVE kinds beyond plain PCM (ADPCM, A-law, mu-law, float, extensible PCM) through
// SDL's decoder and converts its output to signed 16-bit at the file's own rate.
WaveDecodeResult decodeWaveWithSdl(std::span<const std::uint8_t> bytes);
} // namespace tonvex
