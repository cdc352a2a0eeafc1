/*
 * Finds where the audio lies inside an MP3 or RIFF/WAVE file and collects its tags as KEY=value
 * strings. Analyze looks at the first 12 bytes: a RIFF file is walked chunk by chunk; otherwise a
 * leading ID3v2 tag is measured and then ID3v1 and Lyrics3 tags are peeled off the end. What
 * remains between them becomes DataOffset and DataSize. The needInfo bits choose which tags have
 * their text collected, but a recognised tag is cut from the audio range either way. addItem keeps
 * the first value found for a key, so the order of parsing decides which tag wins.
 */
#include "setuptool/core/MP3Info.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int64_t kMaxID3v2Parse = 4 * 1024 * 1024; // bigger tags are skipped, not parsed
constexpr int64_t kLyrics3v1Max = 5100;

uint32_t le32(const uint8_t* p)
{
    // The top byte is widened to unsigned first, because as a promoted int a value of 0x80 or more
    // would be shifted into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t be32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Each byte carries seven bits, so the result stays below 2^28. The bytes 00 00 02 01 give 2 * 128
// + 1 = 257.
uint32_t syncSafe(const uint8_t* p)
{
    return ((p[0] & 0x7F) << 21) | ((p[1] & 0x7F) << 14) | ((p[2] & 0x7F) << 7) | (p[3] & 0x7F);
}

// Latin-1 (and plain ASCII) to UTF-8.
std::string latin1ToUtf8(std::string_view s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Code points up to 0xFF need two bytes at most: 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Appends one code point as one to four bytes, the lead byte telling the length. U+3042 becomes E3
// 81 82.
void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A byte order mark overrides the bigEndian argument and is dropped. Decoding stops at the first
// zero unit, and an odd byte at the end is ignored.
std::string utf16ToUtf8(std::span<const uint8_t> s, bool bigEndian)
{
    if (s.size() >= 2 && ((s[0] == 0xFF && s[1] == 0xFE) || (s[0] == 0xFE && s[1] == 0xFF))) {
        bigEndian = s[0] == 0xFE;
        s = s.subspan(2);
    }
    std::string out;
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        uint32_t u = bigEndian ? (s[i] << 8) | s[i + 1] : s[i] | (s[i + 1] << 8);
        if (u == 0) {
            break;
        }
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < s.size()) {
            uint32_t v = bigEndian ? (s[i + 2] << 8) | s[i + 3] : s[i + 2] | (s[i + 3] << 8);
            if (v >= 0xDC00 && v < 0xE000) {
                // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D <<
                // 10) + 0x200 = 0x1F600. The extra step of i skips the second unit.
                u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, u);
    }
    return out;
}

// Text with the ID3v2 encoding byte in front (0 Latin-1, 1 UTF-16 with BOM, 2 UTF-16BE, 3 UTF-8).
std::string id3Text(std::span<const uint8_t> body)
{
    if (body.empty()) {
        return {};
    }
    uint8_t encoding = body[0];
    body = body.subspan(1);
    if (encoding == 1 || encoding == 2) {
        return utf16ToUtf8(body, encoding == 2);
    }
    std::string_view raw(reinterpret_cast<const char*>(body.data()), body.size());
    // Cuts at the first zero byte; without one, find returns npos and the whole text is kept.
    raw = raw.substr(0, raw.find('\0'));
    return encoding == 3 ? std::string(raw) : latin1ToUtf8(raw);
}

// Skips the 3-byte language and the description of COMM and USLT frames.
std::string id3LanguageText(std::span<const uint8_t> body)
{
    if (body.size() < 4) {
        return {};
    }
    uint8_t encoding = body[0];
    // The description starts after the encoding byte and three language bytes. For 00 "eng" 00
    // "Hi" the rest is 00 "Hi", the description is empty and the text is "Hi".
    std::span<const uint8_t> rest = body.subspan(4);
    size_t i = 0;
    if (encoding == 1 || encoding == 2) {
        while (i + 1 < rest.size() && (rest[i] != 0 || rest[i + 1] != 0)) {
            i += 2;
        }
        // Steps over the two-byte terminator. The clamp makes a description without a terminator
        // yield an empty text instead of a position past the end.
        i = std::min(i + 2, rest.size());
    } else {
        while (i < rest.size() && rest[i] != 0) {
            ++i;
        }
        i = std::min(i + 1, rest.size());
    }
    std::vector<uint8_t> text;
    // The encoding byte is put back in front so that id3Text can decode the remaining text like
    // that of a plain text frame.
    text.push_back(encoding);
    text.insert(text.end(), rest.begin() + static_cast<std::ptrdiff_t>(i), rest.end());
    return id3Text(text);
}

std::string trimRight(std::string_view s)
{
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\0')) {
        --end;
    }
    return std::string(s.substr(0, end));
}

// Indexed by the ID3v1 genre byte, so the order must not change: 0 is Blues, 17 is Rock and 79 is
// Hard Rock.
const char* kGenres[] = {"Blues",
                         "Classic Rock",
                         "Country",
                         "Dance",
                         "Disco",
                         "Funk",
                         "Grunge",
                         "Hip-Hop",
                         "Jazz",
                         "Metal",
                         "New Age",
                         "Oldies",
                         "Other",
                         "Pop",
                         "R&B",
                         "Rap",
                         "Reggae",
                         "Rock",
                         "Techno",
                         "Industrial",
                         "Alternative",
                         "Ska",
                         "Death Metal",
                         "Pranks",
                         "Soundtrack",
                         "Euro-Techno",
                         "Ambient",
                         "Trip-Hop",
                         "Vocal",
                         "Jazz+Funk",
                         "Fusion",
                         "Trance",
                         "Classical",
                         "Instrumental",
                         "Acid",
                         "House",
                         "Game",
                         "Sound Clip",
                         "Gospel",
                         "Noise",
                         "AlternRock",
                         "Bass",
                         "Soul",
                         "Punk",
                         "Space",
                         "Meditative",
                         "Instrumental Pop",
                         "Instrumental Rock",
                         "Ethnic",
                         "Gothic",
                         "Darkwave",
                         "Techno-Industrial",
                         "Electronic",
                         "Pop-Folk",
                         "Eurodance",
                         "Dream",
                         "Southern Rock",
                         "Comedy",
                         "Cult",
                         "Gangsta",
                         "Top 40",
                         "Christian Rap",
                         "Pop/Funk",
                         "Jungle",
                         "Native American",
                         "Cabaret",
                         "New Wave",
                         "Psychadelic",
                         "Rave",
                         "Showtunes",
                         "Trailer",
                         "Lo-Fi",
                         "Tribal",
                         "Acid Punk",
                         "Acid Jazz",
                         "Polka",
                         "Retro",
                         "Musical",
                         "Rock & Roll",
                         "Hard Rock"};

// Treats a short read as a failure, so the callers do not parse a buffer that is filled in part.
bool readExact(const TMP3Info::ReadAtFunction& readAt, int64_t offset, std::span<uint8_t> out)
{
    return offset >= 0 && readAt(offset, out) == out.size();
}

} // namespace

std::string TMP3Info::Value(const std::string& key) const
{
    // The equals sign belongs to the prefix, so that a search for GENRE does not match a GENREIDX
    // item.
    std::string prefix = key + "=";
    for (const std::string& item : Items) {
        if (item.compare(0, prefix.size(), prefix) == 0) {
            return item.substr(prefix.size());
        }
    }
    return {};
}

// Drops empty values and keys that already have one. An ID3v2 title is therefore kept when ID3v1
// later offers its own, which is limited to 30 bytes.
void TMP3Info::addItem(const std::string& key, std::string value)
{
    if (!value.empty() && Value(key).empty()) {
        Items.push_back(key + "=" + value);
    }
}

void TMP3Info::Analyze(const ReadAtFunction& readAt, int64_t fileSize, unsigned needInfo)
{
    *this = TMP3Info();
    // The defaults cover the whole file, which is also the result when it is shorter than 12 bytes
    // or its start cannot be read.
    DataOffset = 0;
    DataSize = std::max<int64_t>(fileSize, 0);

    std::array<uint8_t, 12> head{};
    if (fileSize < 12 || !readExact(readAt, 0, head)) {
        return;
    }
    if (std::memcmp(head.data(), "RIFF", 4) == 0 && std::memcmp(head.data() + 8, "WAVE", 4) == 0) {
        parseRIFF(readAt, fileSize, (needInfo & kRIFF) != 0);
        return;
    }

    int64_t begin = 0;
    // ID3v2: "ID3", version, revision, flags, sync-safe size; a footer adds 10 more bytes.
    if (std::memcmp(head.data(), "ID3", 3) == 0 && head[3] != 0xFF && head[4] != 0xFF &&
        (head[6] | head[7] | head[8] | head[9]) < 0x80) {
        // The stored size leaves out the 10-byte header. A stored 257 means 267 bytes, or 277 with
        // a footer.
        int64_t size = 10 + syncSafe(head.data() + 6) + ((head[5] & 0x10) ? 10 : 0);
        // A tag that claims to be longer than the file is not accepted, and the audio then starts
        // at 0.
        if (size <= fileSize) {
            HasID3v2 = true;
            parseID3v2(readAt, size, head[3], (needInfo & kID3v2) != 0);
            begin = size;
        }
    }
    // Passing begin keeps the search at the end from reaching into the ID3v2 tag. With 5,000,000
    // bytes, a 267-byte ID3v2 tag and an ID3v1 tag, the audio starts at 267 and is 4,999,605 bytes
    // long.
    int64_t end = parseTail(readAt, begin, fileSize, needInfo);
    DataOffset = begin;
    DataSize = end - begin;
}

void TMP3Info::parseID3v2(const ReadAtFunction& readAt, int64_t tagSize, int version, bool collect)
{
    // Leaving early costs just the text items; Analyze has already noted the tag and skips it by
    // its size.
    if (!collect || tagSize > kMaxID3v2Parse || version < 2 || version > 4) {
        return;
    }
    std::vector<uint8_t> tag(static_cast<size_t>(tagSize));
    if (!readExact(readAt, 0, tag)) {
        return;
    }
    uint8_t flags = tag[5];
    if (flags & 0x80) {
        // Whole-tag unsynchronisation (versions 2 and 3): remove the 0x00 after every 0xFF.
        std::vector<uint8_t> plain(tag.begin(), tag.begin() + 10);
        // Turns FF 00 E0 back into FF E0. The 10 header bytes were copied above unchanged, so the
        // offsets below still hold.
        for (size_t i = 10; i < tag.size(); ++i) {
            plain.push_back(tag[i]);
            if (tag[i] == 0xFF && i + 1 < tag.size() && tag[i + 1] == 0) {
                ++i;
            }
        }
        tag = std::move(plain);
    }
    size_t pos = 10;
    if ((flags & 0x40) && version >= 3 && tag.size() >= 14) {
        // Version 4 counts the size field itself, version 3 does not, hence the 4 added. A stored
        // 6 puts the first frame at 16 in version 4 and at 20 in version 3.
        uint32_t ext = version == 4 ? syncSafe(&tag[10]) : be32(&tag[10]) + 4;
        pos = ext <= tag.size() - 10 ? 10 + ext : tag.size();
    }
    const size_t idSize = version == 2 ? 3 : 4;
    const size_t headerSize = version == 2 ? 6 : 10;
    // A zero where a frame id should start marks the padding, which ends the frames.
    while (pos + headerSize <= tag.size() && tag[pos] != 0) {
        std::string id(reinterpret_cast<const char*>(&tag[pos]), idSize);
        // The width and coding of the size depend on the version: three plain bytes in 2, four
        // plain bytes in 3, sync-safe in 4. The bytes 00 00 02 01 mean 513 in version 3 but 257 in
        // version 4.
        uint32_t size = version == 2   ? (tag[pos + 3] << 16) | (tag[pos + 4] << 8) | tag[pos + 5]
                        : version == 4 ? syncSafe(&tag[pos + 4])
                                       : be32(&tag[pos + 4]);
        pos += headerSize;
        // The loop condition guarantees that pos is within the tag here, so the subtraction cannot
        // wrap. A frame running past the end stops the parsing, and the items found so far are
        // kept.
        if (size > tag.size() - pos) {
            break;
        }
        std::span<const uint8_t> body(&tag[pos], size);
        pos += size;
        if (id == "TIT2" || id == "TT2") {
            addItem("TITLE", id3Text(body));
        } else if (id == "TPE1" || id == "TP1") {
            addItem("ARTIST", id3Text(body));
        } else if (id == "TALB" || id == "TAL") {
            addItem("ALBUM", id3Text(body));
        } else if (id == "TYER" || id == "TDRC" || id == "TYE") {
            addItem("YEAR", id3Text(body));
        } else if (id == "TCON" || id == "TCO") {
            addItem("GENRE", id3Text(body));
        } else if (id == "TRCK" || id == "TRK") {
            addItem("TRACK", id3Text(body));
        } else if (id == "COMM" || id == "COM") {
            addItem("COMMENT", id3LanguageText(body));
        } else if (id == "USLT" || id == "ULT") {
            addItem("LYRICS", id3LanguageText(body));
        }
    }
}

// Walks the chunks from offset 12, behind the RIFF header, up to the data chunk. The size set to 0
// first means that a file without a data chunk reports no audio.
void TMP3Info::parseRIFF(const ReadAtFunction& readAt, int64_t fileSize, bool collect)
{
    IsRIFF = true;
    DataOffset = 0;
    DataSize = 0;
    int64_t pos = 12;
    bool haveFormat = false;
    while (pos + 8 <= fileSize) {
        std::array<uint8_t, 8> chunk{};
        if (!readExact(readAt, pos, chunk)) {
            break;
        }
        int64_t size = le32(chunk.data() + 4);
        int64_t body = pos + 8;
        // The declared size may exceed what the file holds, as in a truncated file, so reads and
        // DataSize use the smaller of the two.
        int64_t available = std::min(size, fileSize - body);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && available >= 2) {
            std::array<uint8_t, 2> tag{};
            if (readExact(readAt, body, tag)) {
                uint16_t format = tag[0] | (tag[1] << 8);
                haveFormat = true;
                // 0x55 is MPEG Layer III, 0x50 other MPEG audio layers.
                RIFFIsNotMPEG = format != 0x55 && format != 0x50;
            }
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            DataOffset = body;
            DataSize = available;
            // Without a format chunk ahead of the data nothing speaks against MPEG, so the flag is
            // cleared.
            if (!haveFormat) {
                RIFFIsNotMPEG = false;
            }
            // The walk ends here, so a LIST chunk contributes its texts when it comes before the
            // data.
            return;
        } else if (collect && std::memcmp(chunk.data(), "LIST", 4) == 0 && available >= 4 && available < 65536) {
            std::vector<uint8_t> list(static_cast<size_t>(available));
            if (readExact(readAt, body, list) && std::memcmp(list.data(), "INFO", 4) == 0) {
                size_t p = 4;
                while (p + 8 <= list.size()) {
                    std::string id(reinterpret_cast<const char*>(&list[p]), 4);
                    uint32_t n = le32(&list[p + 4]);
                    p += 8;
                    // An entry longer than the rest of the list ends the list; p is at most
                    // list.size() at this point, so the difference cannot wrap.
                    if (n > list.size() - p) {
                        break;
                    }
                    std::string text =
                        latin1ToUtf8(trimRight(std::string_view(reinterpret_cast<const char*>(&list[p]), n)));
                    if (id == "INAM") {
                        addItem("TITLE", text);
                    } else if (id == "IART") {
                        addItem("ARTIST", text);
                    } else if (id == "ICMT") {
                        addItem("COMMENT", text);
                    } else if (id == "ICRD") {
                        addItem("YEAR", text);
                    } else if (id == "IGNR") {
                        addItem("GENRE", text);
                    }
                    // Entries are padded to an even length: one of 5 bytes takes up 6.
                    p += n + (n & 1);
                }
            }
        }
        // Uses the declared size, not the clamped one, so a chunk that runs past the end also ends
        // the loop. A 16-byte format chunk at 12 has its body at 20 and is followed by the next
        // chunk at 36.
        pos = body + size + (size & 1);
    }
}

// Returns the offset where the audio ends, moving end back over each tag it recognises. ID3v1 has
// to go first, because Lyrics3 sits directly in front of it and is looked for at the new end.
int64_t TMP3Info::parseTail(const ReadAtFunction& readAt, int64_t begin, int64_t end, unsigned needInfo)
{
    // ID3v1: the last 128 bytes, starting with "TAG".
    if (end - begin >= 128) {
        std::array<uint8_t, 128> tag{};
        if (readExact(readAt, end - 128, tag) && std::memcmp(tag.data(), "TAG", 3) == 0) {
            HasID3v1 = true;
            end -= 128;
            if (needInfo & kID3v1) {
                auto field = [&](size_t at, size_t n) {
                    return latin1ToUtf8(trimRight(std::string_view(reinterpret_cast<const char*>(&tag[at]), n)));
                };
                addItem("TITLE", field(3, 30));
                addItem("ARTIST", field(33, 30));
                addItem("ALBUM", field(63, 30));
                addItem("YEAR", field(93, 4));
                // A zero at 125 followed by a nonzero byte marks a track number stored in the
                // comment's last two bytes. The comment then has 28 bytes instead of 30.
                if (tag[125] == 0 && tag[126] != 0) {
                    addItem("COMMENT", field(97, 28));
                    addItem("TRACK", std::to_string(tag[126]));
                } else {
                    addItem("COMMENT", field(97, 30));
                }
                // Genre bytes beyond the table give no name, but the number is still recorded as
                // GENREIDX.
                if (tag[127] < std::size(kGenres)) {
                    addItem("GENRE", kGenres[tag[127]]);
                }
                addItem("GENREIDX", std::to_string(tag[127]));
            }
        }
    }
    // Lyrics3 version 2: "LYRICSBEGIN" fields, a six-digit size, "LYRICS200".
    std::array<uint8_t, 15> trailer{};
    // 26 bytes is the smallest possible block: the 11-byte start marker plus the 15-byte trailer
    // of size digits and end marker.
    if (end - begin >= 15 + 11 && readExact(readAt, end - 15, trailer)) {
        if (std::memcmp(trailer.data() + 6, "LYRICS200", 9) == 0 &&
            std::all_of(trailer.begin(), trailer.begin() + 6, [](uint8_t c) { return c >= '0' && c <= '9'; })) {
            // The digits were checked above, so the conversion cannot throw. The size runs from
            // the start marker up to the digits: with end at 10000 and size 200, the block starts
            // at 9785, which becomes the new end.
            int64_t size = std::stol(std::string(trailer.begin(), trailer.begin() + 6));
            int64_t start = end - 15 - size;
            // The size is checked against the file before anything is allocated for it.
            bool fits = size >= 11 && start >= begin;
            std::vector<uint8_t> block(fits ? static_cast<size_t>(size) : 0);
            if (fits && readExact(readAt, start, block) && std::memcmp(block.data(), "LYRICSBEGIN", 11) == 0) {
                HasLyrics3 = true;
                end = start;
                size_t p = 11;
                // Each field is a three-letter id, five size digits and the text. ETT00005Hello
                // moves p on by 8 and then by 5.
                while ((needInfo & kLyrics3) && p + 8 <= block.size()) {
                    std::string id(block.begin() + static_cast<std::ptrdiff_t>(p),
                                   block.begin() + static_cast<std::ptrdiff_t>(p) + 3);
                    std::string digits(block.begin() + static_cast<std::ptrdiff_t>(p) + 3,
                                       block.begin() + static_cast<std::ptrdiff_t>(p) + 8);
                    // Checked before stoul, which would throw on text without a leading number.
                    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                        break;
                    }
                    size_t n = std::stoul(digits);
                    p += 8;
                    if (n > block.size() - p) {
                        break;
                    }
                    std::string text = latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(&block[p]), n));
                    if (id == "LYR") {
                        addItem("LYRICS", text);
                    } else if (id == "ETT") {
                        addItem("TITLE", text);
                    } else if (id == "EAR") {
                        addItem("ARTIST", text);
                    } else if (id == "EAL") {
                        addItem("ALBUM", text);
                    } else if (id == "INF") {
                        addItem("COMMENT", text);
                    }
                    p += n;
                }
            }
        } else if (HasID3v1 && std::memcmp(trailer.data() + 6, "LYRICSEND", 9) == 0) {
            // Version 1: "LYRICSBEGIN" text "LYRICSEND", at most 5100 bytes of text, only before ID3v1.
            int64_t window = std::min<int64_t>(end - 9 - begin, kLyrics3v1Max + 11);
            std::vector<uint8_t> block(static_cast<size_t>(std::max<int64_t>(window, 0)));
            // This version stores no size, so the start marker is searched for in a window that
            // stops right before LYRICSEND and does not reach back past begin.
            if (window >= 11 && readExact(readAt, end - 9 - window, block)) {
                static const char kBegin[] = "LYRICSBEGIN";
                auto it = std::search(block.begin(), block.end(), kBegin, kBegin + 11);
                if (it != block.end()) {
                    HasLyrics3 = true;
                    if (needInfo & kLyrics3) {
                        addItem("LYRICS", latin1ToUtf8(std::string_view(reinterpret_cast<const char*>(&*it) + 11,
                                                                        static_cast<size_t>(block.end() - it) - 11)));
                    }
                    // Converts the position in the window to a file offset. With end at 10000 and
                    // a window of 5111 bytes the window starts at 4880, so a marker found at 3000
                    // in it gives 7880. Without a marker, end stays as it was.
                    end = end - 9 - window + (it - block.begin());
                }
            }
        }
    }
    return end;
}
