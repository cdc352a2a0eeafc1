#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tunecask::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed again at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

struct RunResult {
    int exitCode = -1;
    std::string output; // standard output
};

// Starts a program (looked up on the PATH when the name has no slash), without a shell, with its
// standard output into stdoutFd (or /dev/null when it is -1). Returns its id, or -1.
pid_t spawnProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv = {},
                   int stdoutFd = -1);

// Runs a program (looked up on the PATH when the name has no slash), without a shell.
RunResult runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv = {});
bool haveProgram(const std::string& name);

std::string readFile(const fs::path& path);
void writeFile(const fs::path& path, const std::string& bytes);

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
