#include "tests/setuptool/TestSupport.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tunecask::test {

TempFolder::TempFolder()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("tunecask-test-" + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

pid_t spawnProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv,
                   int stdoutFd)
{
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    for (std::string& a : args) {
        cargs.push_back(a.data());
    }
    cargs.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!extraEnv.count(entry.substr(0, entry.find('=')))) {
            env.push_back(entry);
        }
    }
    for (const auto& [key, value] : extraEnv) {
        env.push_back(key + "=" + value);
    }
    std::vector<char*> cenv;
    for (std::string& e : env) {
        cenv.push_back(e.data());
    }
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, cargs[0], &actions, nullptr, cargs.data(), cenv.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

RunResult runProgram(const std::vector<std::string>& argv, const std::map<std::string, std::string>& extraEnv)
{
    RunResult result;
    char outName[] = "/tmp/tunecask-out-XXXXXX";
    int outFd = ::mkstemp(outName);
    if (outFd < 0) {
        return result;
    }
    pid_t pid = spawnProgram(argv, extraEnv, outFd);
    ::close(outFd);
    if (pid > 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.output = readFile(outName);
    ::unlink(outName);
    return result;
}

bool haveProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream paths(path ? path : "");
    std::string dir;
    while (std::getline(paths, dir, ':')) {
        if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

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
        sox.insert(sox.end(), {"sine", "660"});
    }
    sox.insert(sox.end(), {"fade", "0.05", std::to_string(seconds), "0.05"});
    if (runProgram(sox).exitCode != 0) {
        throw std::runtime_error("sox failed");
    }
    std::vector<std::string> lame = {"lame", "--quiet"};
    if (bitrate == Bitrate::CBR) {
        lame.insert(lame.end(), {"-b", rate < 32000 ? "64" : channels == 1 ? "96" : "128"});
    } else {
        lame.insert(lame.end(), {"-V", "5"});
    }
    // lame would otherwise pick a lower rate for low bit rates.
    char khz[16];
    std::snprintf(khz, sizeof khz, "%g", rate / 1000.0);
    lame.insert(lame.end(), {"--resample", khz});
    if (channels == 1) {
        lame.insert(lame.end(), {"-m", "m"});
    }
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
    std::string bytes = readFile(path);
    WaveFile wave;
    wave.fileSize = bytes.size();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return wave;
    }
    wave.riffLength = le32(bytes, 4);
    size_t pos = 12;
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
            wave.pcm = bytes.substr(body, std::min<size_t>(size, bytes.size() - body));
            break;
        }
        pos = body + size + (size & 1);
    }
    return wave;
}

} // namespace tunecask::test
