// Decoding ten songs of 60 s to WAVE: the setup tool's MP3 component (TMP3Player.DecodeToWave)
// side by side with `mpg123 -w` on the same files. Both write the same WAVE files; wall time is
// what counts (the component decodes on a thread of its own).

#include "setuptool/core/MP3Player.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Makes its input by running sox and lame as child processes, then times two decoders over the
// same files. The songs sit in a function-local static, so the first benchmark to ask for them
// builds them before its timed loop, and they are deleted at process exit. spawn hands a process
// id, or -1, to waitFor, which turns a failed start and a failed run alike into false. Both
// benchmarks write to the paths outputOf gives and add up the sizes of the files found there.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kSongs = 10;
constexpr int kSeconds = 60;

pid_t spawn(std::vector<std::string> argv)
{
    // posix_spawnp wants writable char pointers ending in a null; these point into argv's strings,
    // which must stay unchanged until the call returns.
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

bool waitFor(pid_t pid)
{
    int status = 0;
    // The pid > 0 test comes first because waitpid(-1) would wait for whichever child ends next.
    // Death by a signal counts as failure too.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Ten different 60-second stereo songs at 44.1 kHz, VBR as most game music was shipped; made once.
struct Songs {
    fs::path folder;
    std::vector<fs::path> mp3;
    uint64_t pcmBytes = 0;

    Songs()
    {
        folder = fs::temp_directory_path() / ("tunecask-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "out");
        std::vector<pid_t> jobs;
        for (int i = 0; i < kSongs; ++i) {
            fs::path wave = folder / ("song" + std::to_string(i) + ".wav");
            std::string low = std::to_string(110 + 30 * i);
            std::string high = std::to_string(440 + 50 * i);
            // Each song sweeps its own range: song 0 from 110 to 440 Hz, song 9 from 380 to 890
            // Hz.
            jobs.push_back(spawn({"sox",       "-q",
                                  "-n",        "-r",
                                  "44100",     "-c",
                                  "2",         "-b",
                                  "16",        wave.string(),
                                  "synth",     std::to_string(kSeconds),
                                  "sine",      low + "-" + high,
                                  "pinknoise", "tremolo",
                                  "3",         "60",
                                  "vol",       "0.5"}));
        }
        // The generators run side by side, but lame reads their files, so all must have ended
        // before the first encoder starts.
        for (pid_t job : jobs) {
            waitFor(job);
        }
        jobs.clear();
        for (int i = 0; i < kSongs; ++i) {
            fs::path wave = folder / ("song" + std::to_string(i) + ".wav");
            fs::path mp3 = folder / ("song" + std::to_string(i) + ".mp3");
            this->mp3.push_back(mp3);
            jobs.push_back(spawn({"lame", "--quiet", "-V", "2", wave.string(), mp3.string()}));
        }
        for (pid_t job : jobs) {
            waitFor(job);
        }
        for (int i = 0; i < kSongs; ++i) {
            fs::remove(folder / ("song" + std::to_string(i) + ".wav"));
        }
    }
    ~Songs()
    {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor,
        // which would terminate the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Songs& songs()
{
    static Songs instance;
    return instance;
}

fs::path outputOf(const fs::path& mp3)
{
    return songs().folder / "out" / mp3.filename().replace_extension(".wav");
}

void BM_TMP3Player_DecodeToWave(benchmark::State& state)
{
    Songs& s = songs();
    uint64_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& mp3 : s.mp3) {
            TMP3Player player;
            player.SetFileName(mp3.string());
            player.Open();
            player.DecodeToWave(outputOf(mp3).string());
            // DecodeToWave returns before the work is done, so this thread handles the player's
            // messages until IsDecoding turns false; only then is the file's size read.
            while (player.IsDecoding()) {
                player.WaitForMessages(std::chrono::milliseconds(100));
                player.DispatchMessages();
            }
            bytes += fs::file_size(outputOf(mp3));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * kSongs);
}

void BM_mpg123_w(benchmark::State& state)
{
    Songs& s = songs();
    uint64_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& mp3 : s.mp3) {
            if (!waitFor(spawn({"mpg123", "-q", "-w", outputOf(mp3).string(), mp3.string()}))) {
                state.SkipWithError("mpg123 failed");
                return;
            }
            bytes += fs::file_size(outputOf(mp3));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * kSongs);
}

// Real time is needed because the CPU time of the benchmark's own thread leaves out work done in
// another thread or process.
BENCHMARK(BM_TMP3Player_DecodeToWave)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_mpg123_w)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
