// Tags and wrappers around the MPEG data, read from bytes in memory; hostile sizes stay inside.

#include "setuptool/core/MP3Info.h"
#include "setuptool/core/SoundOut.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Spreads a number over four bytes of seven bits, high bit clear, as ID3v2 tag sizes require, so a
// size byte can't look like an MPEG sync. 300 becomes 0, 0, 2, 44, since 2 * 128 + 44 = 300. Bits
// above the 28th are lost.
std::string syncSafe(uint32_t v)
{
    return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
            static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}

// Highest byte first, the order of ID3v2.3 frame sizes, which use all eight bits of each byte,
// unlike the tag size.
std::string be32(uint32_t v)
{
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// Lowest byte first, as RIFF chunk sizes are stored.
std::string le32(uint32_t v)
{
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// The ten header bytes are the id, the size and two zero flag bytes. The size counts the body
// alone, and `id` must have exactly four characters.
std::string id3v23Frame(const std::string& id, const std::string& body)
{
    return id + be32(static_cast<uint32_t>(body.size())) + std::string(2, '\0') + body;
}

// The size in the tag header covers frames and padding but not the ten header bytes themselves.
// The explicit length 6 keeps the zero bytes of the literal, which would otherwise end the string.
std::string id3v23(const std::string& frames, size_t padding)
{
    std::string body = frames + std::string(padding, '\0');
    return std::string("ID3\x03\x00\x00", 6) + syncSafe(static_cast<uint32_t>(body.size())) + body;
}

// Runs the parser over a string as if it were a file. The reader answers like a file would:
// nothing outside the data, and a short count at the end.
TMP3Info analyze(const std::string& bytes)
{
    TMP3Info info;
    info.Analyze(
        [&](int64_t offset, std::span<uint8_t> out) -> size_t {
            if (offset < 0 || offset >= static_cast<int64_t>(bytes.size())) {
                return 0;
            }
            // With 404 bytes, a request for 10 at offset 400 yields 4. The check above keeps the
            // subtraction from wrapping.
            size_t n = std::min(out.size(), bytes.size() - static_cast<size_t>(offset));
            std::memcpy(out.data(), bytes.data() + offset, n);
            return n;
        },
        static_cast<int64_t>(bytes.size()));
    return info;
}

// 404 bytes that open with an MPEG sync. The filler contains no tag marker, so the expected bounds
// depend on the wrappers alone.
const std::string kAudio = std::string("\xFF\xFB\x90\x64", 4) + std::string(400, '\x55');

TEST(MP3Info, ID3v2FramesAreReadAndSkipped)
{
    // One frame per text form: TIT2 in single bytes (encoding 0), TPE1 in UTF-16 with a
    // little-endian byte order mark (encoding 1), COMM with a language and an empty description
    // before its text. The TPE1 literal is split because the A would otherwise be read as part of
    // the hex escape.
    std::string tag = id3v23(id3v23Frame("TIT2", std::string("\0Title", 6)) +
                                 id3v23Frame("TPE1", std::string("\x01\xFF\xFE"
                                                                 "A\0r\0t\0",
                                                                 9)) +
                                 id3v23Frame("COMM", std::string("\0eng\0Nice", 9)),
                             20);
    TMP3Info info = analyze(tag + kAudio);
    EXPECT_TRUE(info.HasID3v2);
    // The frames take 16 + 19 + 19 bytes, the padding 20 and the header 10, so the audio starts at
    // 84.
    EXPECT_EQ(info.DataOffset, static_cast<int64_t>(tag.size()));
    EXPECT_EQ(info.DataSize, static_cast<int64_t>(kAudio.size()));
    EXPECT_EQ(info.Value("TITLE"), "Title");
    EXPECT_EQ(info.Value("ARTIST"), "Art");
    EXPECT_EQ(info.Value("COMMENT"), "Nice");
}

TEST(MP3Info, Lyrics3AndID3v1AtTheEnd)
{
    // Each field is a three-letter id, five digits of length and the text. The block comes to 34
    // bytes.
    std::string lyrics = "LYRICSBEGIN"
                         "IND00002"
                         "00"
                         "LYR00005"
                         "hello";
    char size[7];
    // Written as 000034. The count runs from LYRICSBEGIN up to these digits and leaves out both
    // them and the end marker.
    std::snprintf(size, sizeof size, "%06zu", lyrics.size());
    // The title is padded with spaces and the artist with zeros, and both must come back trimmed.
    // The zero before the last two bytes marks them as track 5 and genre 8.
    std::string id3v1 = "TAG" + std::string("Song") + std::string(26, ' ') + std::string("Band") +
                        std::string(26, '\0') + std::string(30, '\0') + "1999" + std::string(28, '\0') +
                        std::string("\0\x05\x08", 3);
    // ID3v1 is found by its distance from the end, so a tag of any other length would spoil the
    // test.
    ASSERT_EQ(id3v1.size(), 128u);
    // The Lyrics3 block sits before the ID3v1 tag, so the parser has to step back over 128 bytes
    // to find it. Both must be cut off: of 581 bytes, 404 remain as audio.
    TMP3Info info = analyze(kAudio + lyrics + size + "LYRICS200" + id3v1);
    EXPECT_TRUE(info.HasID3v1);
    EXPECT_TRUE(info.HasLyrics3);
    EXPECT_EQ(info.DataOffset, 0);
    EXPECT_EQ(info.DataSize, static_cast<int64_t>(kAudio.size()));
    EXPECT_EQ(info.Value("TITLE"), "Song");
    EXPECT_EQ(info.Value("ARTIST"), "Band");
    EXPECT_EQ(info.Value("YEAR"), "1999");
    EXPECT_EQ(info.Value("TRACK"), "5");
    EXPECT_EQ(info.Value("GENRE"), "Jazz");
    EXPECT_EQ(info.Value("GENREIDX"), "8");
    EXPECT_EQ(info.Value("LYRICS"), "hello");
}

TEST(MP3Info, RiffDataChunk)
{
    std::string fmt =
        std::string("\x55\x00\x02\x00", 4) + le32(44100) + le32(16000) + std::string("\x01\x00\x00\x00", 4);
    std::string body = "WAVE" + std::string("fmt ") + le32(static_cast<uint32_t>(fmt.size())) + fmt + "data" +
                       le32(static_cast<uint32_t>(kAudio.size())) + kAudio;
    std::string file = "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
    TMP3Info info = analyze(file);
    EXPECT_TRUE(info.IsRIFF);
    EXPECT_FALSE(info.RIFFIsNotMPEG);
    // RIFF header 8, WAVE 4, format chunk 24 and data header 8 put the audio at offset 44.
    EXPECT_EQ(info.DataOffset, static_cast<int64_t>(file.size() - kAudio.size()));
    EXPECT_EQ(info.DataSize, static_cast<int64_t>(kAudio.size()));
}

struct HostileCase {
    const char* name;
    std::string bytes;
};

TEST(MP3Info, HostileSizesStayInsideTheFile)
{
    // Each case breaks one length or cuts the input short. The first uses the largest value that
    // 28 bits can hold.
    const HostileCase cases[] = {
        {"id3v2 larger than the file", std::string("ID3\x03\x00\x00", 6) + syncSafe(0x0FFFFFFF) + kAudio},
        {"frame larger than the tag",
         id3v23(id3v23Frame("TIT2", "x").substr(0, 4) + be32(0x7FFFFFFF) + "\0\0x", 4) + kAudio},
        {"lyrics size past the start", kAudio + "999999LYRICS200"},
        {"lyrics field size too big", kAudio + "LYRICSBEGIN"
                                               "LYR99999"
                                               "abc"
                                               "000022"
                                               "LYRICS200"},
        {"riff chunk size huge", "RIFF" + le32(100) + "WAVE" + "fmt " + le32(0xFFFFFFF0) + "\x55\x00"},
        {"riff data past the end", "RIFF" + le32(100) + "WAVE" + "data" + le32(0xFFFFFFF0) + kAudio},
        {"short file", "ID3"},
        {"empty file", ""},
    };
    for (const HostileCase& c : cases) {
        TMP3Info info = analyze(c.bytes);
        // What was recognised doesn't matter here, just that the reported range lies within the
        // input. For the empty file both values are thereby forced to 0.
        EXPECT_GE(info.DataOffset, 0) << c.name;
        EXPECT_GE(info.DataSize, 0) << c.name;
        EXPECT_LE(info.DataOffset + info.DataSize, static_cast<int64_t>(c.bytes.size())) << c.name;
    }
}

TEST(MP3Info, RandomBytesAroundTagMarkersStayInside)
{
    // Every read goes through a reader that fails the test when asked outside the file.
    const std::string markers[] = {"ID3\x04\x00\x40", "RIFF",      "WAVE",      "fmt ",   "data", "LIST", "INFO", "TAG",
                                   "LYRICSBEGIN",     "LYRICS200", "LYRICSEND", "000020", "99999"};
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition. The low eight bits are dropped because they are
        // the least random in this kind of generator.
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(next() % 600, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(next());
        }
        // The emptiness check also guards the remainder below against division by zero.
        for (int k = 0; k < 4 && !bytes.empty(); ++k) {
            const std::string& marker = markers[next() % std::size(markers)];
            size_t at = next() % bytes.size();
            // The marker is clipped at the end so that the length never changes: at position 595
            // of 600, LYRICSBEGIN leaves just LYRIC.
            bytes.replace(at, std::min(marker.size(), bytes.size() - at), marker.substr(0, bytes.size() - at));
        }
        // Random placement would seldom form a valid RIFF start, so every third round gets one.
        // Bytes 4 to 7, the length, stay random.
        if (round % 3 == 0 && bytes.size() >= 12) {
            bytes.replace(0, 4, "RIFF");
            bytes.replace(8, 4, "WAVE");
        }
        TMP3Info info;
        info.Analyze(
            [&](int64_t offset, std::span<uint8_t> out) -> size_t {
                EXPECT_GE(offset, 0);
                // Stricter than the reader in `analyze`: the whole requested range must fit, so
                // even a read that merely runs over the end fails. The clamping below still keeps
                // the copy in bounds after such a failure.
                EXPECT_LE(offset + static_cast<int64_t>(out.size()), static_cast<int64_t>(bytes.size()));
                if (offset < 0 || offset >= static_cast<int64_t>(bytes.size())) {
                    return 0;
                }
                size_t n = std::min(out.size(), bytes.size() - static_cast<size_t>(offset));
                std::memcpy(out.data(), bytes.data() + offset, n);
                return n;
            },
            static_cast<int64_t>(bytes.size()));
        // Fatal, so the loop stops at the first bad round.
        ASSERT_GE(info.DataOffset, 0);
        ASSERT_GE(info.DataSize, 0);
        ASSERT_LE(info.DataOffset + info.DataSize, static_cast<int64_t>(bytes.size()));
    }
}

TEST(SoundOut, CanonicalHeader)
{
    auto h = makeWaveHeader(22050, 1, 16, 1000);
    // 1000 data bytes are E8 03, and the RIFF length is 36 more, 1036 or 0C 04. The rate 22050 is
    // 22 56, and with two bytes per sample the byte rate is 44100, or 44 AC.
    const uint8_t expected[44] = {'R', 'I', 'F', 'F', 0x0C, 0x04, 0,   0,   'W', 'A',  'V',  'E',  'f', 'm',  't',
                                  ' ', 16,  0,   0,   0,    1,    0,   1,   0,   0x22, 0x56, 0,    0,   0x44, 0xAC,
                                  0,   0,   2,   0,   16,   0,    'd', 'a', 't', 'a',  0xE8, 0x03, 0,   0};
    EXPECT_EQ(std::memcmp(h.data(), expected, 44), 0);
}

} // namespace
