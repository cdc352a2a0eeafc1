/*
 * Builds MP3 test files with metadata around the audio, by reading a whole file into memory and
 * writing it back with extra bytes. The small helpers above the two public functions produce
 * little-endian numbers, fixed-width text and Lyrics3 fields, and every length is computed from
 * the finished piece it describes, so inner parts must be complete before outer ones.
 */
#include "tests/setuptool/Mp3Fixtures.h"

#include "tests/setuptool/TestSupport.h"

#include <cstdio>

namespace tunecask::test {

namespace {

std::string le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) {
        s[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    return s;
}

std::string le16(uint16_t v)
{
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// Cuts or fills with zeros, since ID3v1 fields have fixed widths.
std::string padded(const std::string& text, size_t size)
{
    std::string s = text.substr(0, size);
    s.resize(size, '\0');
    return s;
}

// Five digits hold at most 99999 bytes of text.
std::string lyricsField(const char* id, const std::string& text)
{
    char size[6];
    std::snprintf(size, sizeof size, "%05zu", text.size());
    return std::string(id) + size + text;
}

} // namespace

void appendLyrics3AndId3v1(const fs::path& mp3, const std::string& title, const std::string& lyrics)
{
    std::string block =
        "LYRICSBEGIN" + lyricsField("IND", "00") + lyricsField("LYR", lyrics) + lyricsField("ETT", title);
    char size[7];
    std::snprintf(size, sizeof size, "%06zu", block.size());
    // The title is cut to 30 bytes here, while the ETT field above carries it in full.
    std::string id3v1 = "TAG" + padded(title, 30) + padded("Norvale", 30) + padded("Tests", 30) + "2026" +
                        padded("tone", 28) + std::string(1, '\0') + std::string(1, '\x07') + std::string(1, '\x24');
    writeFileText(mp3, readFileText(mp3) + block + size + "LYRICS200" + id3v1);
}

void wrapInRiff(const fs::path& mp3, const fs::path& riff)
{
    std::string data = readFileText(mp3);
    std::string format = le16(0x55) + le16(2) + le32(44100) + le32(16000) + le16(1) + le16(0) + le16(0);
    std::string info = "INFO" + std::string("INAM") + le32(6) + std::string("Tune1\0", 6);
    std::string body = "WAVE" + std::string("fmt ") + le32(static_cast<uint32_t>(format.size())) + format + "LIST" +
                       le32(static_cast<uint32_t>(info.size())) + info + "data" +
                       le32(static_cast<uint32_t>(data.size())) + data;
    // Chunks are aligned to even offsets: the pad byte counts in the RIFF length, not in the data
    // chunk's own.
    if (data.size() & 1) {
        body += '\0';
    }
    writeFileText(riff, "RIFF" + le32(static_cast<uint32_t>(body.size())) + body);
}

} // namespace tunecask::test
