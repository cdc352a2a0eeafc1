/*
 * Makes real sound files for the tests and reads the results back. External programs do the audio
 * work: sox synthesises a tone, lame encodes it and mpg123 decodes it as an independent reference,
 * so all three must be installed. A program that fails raises an exception, which ends the test at
 * once. `readWave` in turn reports what a file's header claims next to what the file really holds,
 * and leaves the judgement to the test.
 */
#include "tests/setuptool/TestSupport.h"

#include <cstdio>
#include <stdexcept>

namespace tunecask::test {

// Goes through a temporary WAV beside the target, which is removed after a successful encode.
fs::path makeMp3(const fs::path& folder, const std::string& name, int rate, int channels, Bitrate bitrate,
                 double seconds, const std::vector<std::string>& lameTags)
{
    fs::path tone = folder / (name + ".tone.wav");
    fs::path mp3 = folder / name;
    std::vector<std::string> sox = {"sox",
                                    "-n",
                                    "-r",
                                    std::to_string(rate),
                                    "-c",
                                    std::to_string(channels),
                                    "-b",
                                    "16",
                                    tone.string(),
                                    "synth",
                                    std::to_string(seconds),
                                    "sine",
                                    "440"};
    if (channels == 2) {
        // The second channel gets another pitch, so swapped or merged channels can be told apart.
        sox.insert(sox.end(), {"sine", "660"});
    }
    sox.insert(sox.end(), {"fade", "0.05", std::to_string(seconds), "0.05"});
    if (runProgram(sox).exitCode != 0) {
        throw std::runtime_error("sox failed");
    }
    std::vector<std::string> lame = {"lame", "--quiet"};
    if (bitrate == Bitrate::CBR) {
        // 64 below 32000 Hz, otherwise 96 for mono and 128 for stereo.
        lame.insert(lame.end(), {"-b", rate < 32000 ? "64" : channels == 1 ? "96" : "128"});
    } else {
        lame.insert(lame.end(), {"-V", "5"});
    }
    // lame would otherwise pick a lower rate for low bit rates.
    char khz[16];
    // lame is given kilohertz: 22050 becomes 22.05 and 16000 becomes 16.
    std::snprintf(khz, sizeof khz, "%g", rate / 1000.0);
    lame.insert(lame.end(), {"--resample", khz});
    if (channels == 1) {
        lame.insert(lame.end(), {"-m", "m"});
    }
    // Extra options have to come before the two file names.
    lame.insert(lame.end(), lameTags.begin(), lameTags.end());
    lame.insert(lame.end(), {tone.string(), mp3.string()});
    if (runProgram(lame).exitCode != 0) {
        throw std::runtime_error("lame failed");
    }
    fs::remove(tone);
    return mp3;
}

fs::path decodeWithMpg123(const fs::path& mp3, const fs::path& wave)
{
    if (runProgram({"mpg123", "-q", "-w", wave.string(), mp3.string()}).exitCode != 0) {
        throw std::runtime_error("mpg123 failed");
    }
    return wave;
}

namespace {

uint32_t le32(const std::string& s, size_t at)
{
    // The casts stop bytes from 0x80 up from being sign-extended, and the top byte is widened
    // first so that its shift stays unsigned. The caller must make sure that four bytes are there.
    return static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8) |
           (static_cast<uint8_t>(s[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}

uint16_t le16(const std::string& s, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

} // namespace

WaveFile readWave(const fs::path& path)
{
    std::string bytes = readFileText(path);
    WaveFile wave;
    wave.fileSize = bytes.size();
    // For anything but a RIFF WAVE file, just the file size is filled in.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return wave;
    }
    wave.riffLength = le32(bytes, 4);
    size_t pos = 12;
    // Needs a whole chunk header, so stray bytes at the end finish the walk.
    while (pos + 8 <= bytes.size()) {
        std::string id = bytes.substr(pos, 4);
        uint32_t size = le32(bytes, pos + 4);
        size_t body = pos + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            wave.format = le16(bytes, body);
            wave.channels = le16(bytes, body + 2);
            wave.sampleRate = le32(bytes, body + 4);
            wave.byteRate = le32(bytes, body + 8);
            wave.blockAlign = le16(bytes, body + 12);
            wave.bitsPerSample = le16(bytes, body + 14);
        } else if (id == "data") {
            wave.dataLength = size;
            // The declared length is kept as it stands while the samples are limited to what
            // exists, so a test can notice a difference.
            wave.pcm = bytes.substr(body, std::min<size_t>(size, bytes.size() - body));
            break;
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a pad byte and takes 6.
        pos = body + size + (size & 1);
    }
    return wave;
}

} // namespace tunecask::test
