/*
 * Builds the test clips as real files: raw frames are written to disk, then ffmpeg joins them with
 * a generated tone. Both clip makers go through encode, which takes its frames from rawFrames and
 * puts raw input and finished clip in the caller's folder. A failed ffmpeg run comes back as a
 * clip with an empty path, so callers check the path before they play it.
 */
#include "tests/movie/MovieClips.h"

#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"

namespace movietest {

namespace {

// Raw rgb24 frames, `repeat` copies of each colour.
std::string rawFrames(int width, int height, int repeat)
{
    std::string bytes;
    for (std::uint16_t c : kClipColours) {
        // Scaling by 255 / 31 maps a full field to 255; a plain shift by 3 would stop at 248.
        const char r = static_cast<char>((c >> 11) * 255 / 31);
        const char g = static_cast<char>(((c >> 5) & 63) * 255 / 63);
        const char b = static_cast<char>((c & 31) * 255 / 31);
        for (int i = 0; i < width * height * repeat; ++i) {
            bytes += {r, g, b};
        }
    }
    return bytes;
}

Clip encode(const testsupport::TempFolder& folder, const std::string& name, int width, int height, int rate,
            const std::vector<std::string>& codecs)
{
    const std::string raw = folder.file(name + ".rgb");
    // Each colour must last 0.1 s at either rate: 10 / 10 gives 1 frame, 50 / 10 gives 5. The rate
    // has to be a multiple of 10, as the division drops any rest.
    testsupport::writeFileText(raw, rawFrames(width, height, rate / 10));
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> argv = {"ffmpeg",
                                     "-v",
                                     "error",
                                     "-y",
                                     "-f",
                                     "rawvideo",
                                     "-pixel_format",
                                     "rgb24",
                                     "-video_size",
                                     size,
                                     "-framerate",
                                     std::to_string(rate),
                                     "-i",
                                     raw,
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "sine=frequency=440:sample_rate=22050:duration=0.6"};
    // ffmpeg applies options to the next file named, so the codecs go after both inputs and before
    // the output path.
    argv.insert(argv.end(), codecs.begin(), codecs.end());
    const std::string path = folder.file(name);
    argv.push_back(path);
    if (testsupport::runProgram(argv).exitCode != 0) {
        return {};
    }
    return {path, width, height};
}

} // namespace

Clip makeAviClip(const testsupport::TempFolder& folder)
{
    return encode(folder, "clip.avi", 32, 24, 10, {"-c:v", "msvideo1", "-c:a", "pcm_s16le"});
}

Clip makeMpegClip(const testsupport::TempFolder& folder)
{
    // MPEG-1 video has a rate of 50 pictures a second but none of 10, and sides of 32 fill whole
    // 16-pixel macroblocks.
    return encode(folder, "clip.mpg", 32, 32, 50, {"-c:v", "mpeg1video", "-q:v", "2", "-c:a", "mp2", "-ar", "44100"});
}

std::string writeFile(const testsupport::TempFolder& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder.file(name);
    testsupport::writeFileText(path, bytes);
    return path;
}

} // namespace movietest
