// Images written by an outside encoder (ffmpeg's PNG and BMP encoders), decoded by us and
// compared with ffmpeg's own decoding of the same files.
#include "runtime/velin/VelinBmp.h"
#include "runtime/velin/VelinImageFile.h"
#include "runtime/velin/VelinPng.h"
#include "tests/velin/VelinTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace velintest;

namespace {

constexpr int kWidth = 37;
constexpr int kHeight = 19;

// Runs ffmpeg (no shell, no input) and returns whether it succeeded.
bool ffmpeg(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-y"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return testsupport::runProgram(argv).exitCode == 0;
}

// options: encoder options separated by spaces.
std::string encode(const std::string& name, const std::string& options)
{
    const std::string path = (tempDir() / name).string();
    const std::string source = "testsrc=size=" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ":rate=1";
    std::vector<std::string> arguments = {"-f", "lavfi", "-i", source, "-frames:v", "1"};
    std::istringstream words(options);
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    arguments.push_back(path);
    if (!ffmpeg(arguments)) {
        return {};
    }
    return path;
}

// ffmpeg's own reading of the file as rows of red, green, blue.
Bytes reference(const std::string& path)
{
    const std::string raw = path + ".rgb";
    if (!ffmpeg({"-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", raw})) {
        return {};
    }
    return readFileBytes(raw);
}

// Our decoding as red, green, blue rows, through the palette for indexed bitmaps.
Bytes asRgb(const TVelinBitmap& b)
{
    Bytes out;
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            if (b.IsIndexed()) {
                const TVelinRgb c = b.Palette[b.ScanLine(y)[x]];
                out.insert(out.end(), {c.Red, c.Green, c.Blue});
            } else {
                const std::uint8_t* p = b.ScanLine(y) + 3 * x;
                out.insert(out.end(), {p[2], p[1], p[0]});
            }
        }
    }
    return out;
}

struct Fixture {
    const char* name;
    const char* options;
    TPixelFormat format;
};

} // namespace

TEST(VelinFfmpegFixtures, DecodeLikeTheEncoderItself)
{
    if (!haveFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::vector<Fixture> fixtures = {
        {"pal8.png", "-pix_fmt pal8", TPixelFormat::pf8bit},
        {"pal8_mixed_filters.png", "-pix_fmt pal8 -pred mixed", TPixelFormat::pf8bit},
        {"pal8_paeth.png", "-pix_fmt pal8 -pred paeth", TPixelFormat::pf8bit},
        {"rgb24_mixed_filters.png", "-pix_fmt rgb24 -pred mixed", TPixelFormat::pf24bit},
        {"pal8.bmp", "-pix_fmt pal8", TPixelFormat::pf8bit},
        {"bgr24.bmp", "-pix_fmt bgr24", TPixelFormat::pf24bit},
        {"rgb555.bmp", "-pix_fmt rgb555le", TPixelFormat::pf16bit},
        {"mono.bmp", "-pix_fmt monob", TPixelFormat::pf1bit},
    };
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.name);
        const std::string path = encode(f.name, f.options);
        ASSERT_FALSE(path.empty());
        TVelinBitmap b;
        LoadImageFile(b, path);
        EXPECT_EQ(b.Width(), kWidth);
        EXPECT_EQ(b.Height(), kHeight);
        EXPECT_EQ(b.PixelFormat(), f.format);
        const Bytes expected = reference(path);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kWidth * kHeight * 3));
        if (f.format == TPixelFormat::pf16bit) {
            // ffmpeg widens 5-bit channels by shifting alone; we repeat the top bits. The top
            // five bits agree.
            const Bytes ours = asRgb(b);
            for (std::size_t i = 0; i < ours.size(); ++i) {
                ASSERT_EQ(ours[i] >> 3, expected[i] >> 3) << i;
            }
        } else {
            EXPECT_EQ(asRgb(b), expected);
        }
    }
}

TEST(VelinFfmpegFixtures, OurWritersAreReadableByTheOutsideDecoder)
{
    if (!haveFfmpeg()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    const std::string source = encode("roundtrip_source.png", "-pix_fmt pal8 -pred mixed");
    ASSERT_FALSE(source.empty());
    TVelinBitmap b;
    LoadImageFile(b, source);
    const Bytes expected = reference(source);
    EXPECT_EQ(reference(writeFile("roundtrip_ours.png", TVelinPng::SaveToBytes(b))), expected);
    EXPECT_EQ(reference(writeFile("roundtrip_ours.bmp", SaveBmpToBytes(b))), expected);
}
