#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Shared helpers of the demo tests: where the build wrote the demo, running norvale-kit, files.
namespace demotest {

// The demo folder the build wrote (build/<dir>/demo).
std::filesystem::path demoFolder();
// The norvale-kit program of this build.
std::string kitProgram();
// Runs a program with arguments (no shell) and returns its exit code, -1 when it did not run;
// its output is discarded.
int run(const std::vector<std::string>& argv);
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);

// A fresh temporary folder, removed again with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace demotest
