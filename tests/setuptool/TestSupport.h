#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tunecask::test {

namespace fs = std::filesystem;

using testsupport::haveProgram;
using testsupport::ProgramResult;
using testsupport::readFileText;
using testsupport::runProgram;
using testsupport::TempFolder;
using testsupport::writeFileText;

enum class Bitrate { CBR, VBR };

// A short test song: a tone made with sox, encoded with lame. lameTags are extra lame options
// (tags). Returns the MP3 path.
fs::path makeMp3(const fs::path& folder, const std::string& name, int rate, int channels, Bitrate bitrate,
                 double seconds = 1.5, const std::vector<std::string>& lameTags = {});

// Decodes with the mpg123 program, the reference.
fs::path decodeWithMpg123(const fs::path& mp3, const fs::path& wave);

// The fields of a 44-byte PCM WAVE header and what follows it.
struct WaveFile {
    uint32_t riffLength = 0;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataLength = 0;
    std::string pcm;
    size_t fileSize = 0;
};
// Reads the header fields by walking the chunks (so a reference with extra chunks reads too).
WaveFile readWave(const fs::path& path);

} // namespace tunecask::test
