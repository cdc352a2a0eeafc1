#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The canonical 44-byte header of a PCM WAVE file; the two lengths follow from dataBytes.
std::array<uint8_t, 44> makeWaveHeader(uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample,
                                       uint32_t dataBytes);

// PCM output into a WAVE file. The file is written under a temporary name beside the final one and
// gets its final name only when it is complete, so an interrupted run never leaves a half file
// under the name the game looks for.
class TSoundOut {
public:
    enum class CloseMode { Finish, Discard };

    TSoundOut() = default;
    ~TSoundOut();
    TSoundOut(const TSoundOut&) = delete;
    TSoundOut& operator=(const TSoundOut&) = delete;

    // Creates the file with the header (lengths 0 for now); throws EFCreateError.
    void CreateFile(const std::string& fileName, uint32_t sampleRate, uint16_t channels, uint16_t bitsPerSample);
    // Appends PCM; throws EMP3Error when the disk refuses it.
    void Write(std::span<const uint8_t> pcm);
    // Finish: fills in the header lengths and gives the file its final name (throws EMP3Error when
    // that fails, after removing the temporary file). Discard: removes the temporary file.
    void Close(CloseMode mode);

    bool IsOpen() const { return m_fd >= 0; }
    uint64_t DataBytes() const { return m_dataBytes; }
    static std::string TemporaryName(const std::string& fileName) { return fileName + ".part"; }

private:
    int m_fd = -1;
    std::string m_fileName;
    std::string m_tempName;
    uint32_t m_sampleRate = 0;
    uint16_t m_channels = 0;
    uint16_t m_bits = 0;
    uint64_t m_dataBytes = 0;
};
