#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// Tag and wrapper information of an MP3 file: where the MPEG data lies (between an ID3v2 tag at the
// start and Lyrics3 and ID3v1 tags at the end, or inside the "data" chunk of a RIFF file) and the
// text the tags carry, as "KEY=value" items (TITLE, ARTIST, ALBUM, YEAR, COMMENT, GENRE, GENREIDX,
// TRACK, LYRICS). Every size and offset read from the file is checked against the file's size.
class TMP3Info {
public:
    // Reads bytes at an absolute offset and returns how many it read (short only at the end).
    using ReadAtFunction = std::function<size_t(int64_t offset, std::span<uint8_t> out)>;

    // Which tags to collect text from; the data range is always found.
    enum InfoType : unsigned { kID3v1 = 1, kID3v2 = 2, kRIFF = 4, kLyrics3 = 8, kAll = 15 };

    void Analyze(const ReadAtFunction& readAt, int64_t fileSize, unsigned needInfo = kAll);

    int64_t DataOffset = 0;
    int64_t DataSize = 0;
    bool HasID3v1 = false;
    bool HasID3v2 = false;
    bool HasLyrics3 = false;
    bool IsRIFF = false;
    bool RIFFIsNotMPEG = false; // a RIFF file whose format is not MPEG audio
    std::vector<std::string> Items;

    // The value of the first item with the key ("TITLE"), or an empty string.
    std::string Value(const std::string& key) const;

private:
    void addItem(const std::string& key, std::string value);
    void parseID3v2(const ReadAtFunction& readAt, int64_t tagSize, int version, bool collect);
    void parseRIFF(const ReadAtFunction& readAt, int64_t fileSize, bool collect);
    int64_t parseTail(const ReadAtFunction& readAt, int64_t begin, int64_t end, unsigned needInfo);
};
