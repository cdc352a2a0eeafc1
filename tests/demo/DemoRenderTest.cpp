// norvale-kit render-map of every demo map, compared with a small golden digest of its pixels.
//
// When the demo changes on purpose, refresh the digests: run
//     NORVALE_UPDATE_DEMO_DIGESTS=1 build/<dir>/bin/test_demo --gtest_filter='DemoRender.*'
// which rewrites tests/demo/render-digests.txt; look at the new pictures (the test leaves them in
// build/<dir>/demo-renders/) before committing the new digests.

#include "tests/demo/DemoSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "runtime/velin/VelinImageFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kDigests = fs::path(NORVALE_SOURCE_DIR) / "tests/demo/render-digests.txt";

// FNV-1a over the picture's size and decoded pixels: independent of how the PNG was compressed.
std::uint64_t pixelDigest(const TVelinBitmap& bitmap)
{
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint8_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int v : {bitmap.Width(), bitmap.Height()}) {
        for (int i = 0; i < 4; ++i) {
            mix(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (std::size_t x = 0; x < bitmap.RowBytes(); ++x) {
            mix(row[x]);
        }
    }
    return h;
}

std::map<int, std::string> readDigests()
{
    std::map<int, std::string> digests;
    std::ifstream in(kDigests);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        int map = 0;
        std::string digest;
        if (words >> map >> digest) {
            digests[map] = digest;
        }
    }
    return digests;
}

void writeDigests(const std::map<int, std::string>& digests)
{
    std::ofstream out(kDigests, std::ios::trunc);
    out << "# Pixel digests of `norvale-kit render-map <demo> MAP OUT.png --frame 0`, one map per line.\n"
        << "# Refresh: NORVALE_UPDATE_DEMO_DIGESTS=1 build/<dir>/bin/test_demo --gtest_filter='DemoRender.*'\n";
    for (const auto& [map, digest] : digests) {
        out << map << ' ' << digest << '\n';
    }
}

class DemoRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kit reads the runtime package setting from the user's settings file: give it a
        // folder of the test's own.
        ::setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

    testsupport::TempFolder m_config{"norvale-demo"};
};

TEST_F(DemoRender, EveryMapMatchesItsGoldenDigest)
{
    const fs::path renders = fs::path(NORVALE_BINARY_DIR) / "demo-renders";
    fs::create_directories(renders);
    std::map<int, std::string> actual;
    for (int map = 1; map <= 4; ++map) {
        const fs::path png = renders / ("Map" + std::to_string(map) + ".png");
        ASSERT_EQ(testsupport::runProgram({demotest::kitProgram(), "render-map", demotest::demoFolder().string(),
                                           std::to_string(map), png.string(), "--frame", "0"})
                      .exitCode,
                  0)
            << "map " << map;
        TVelinBitmap bitmap;
        LoadImageFile(bitmap, png.string());
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(pixelDigest(bitmap)));
        actual[map] = hex;
    }
    if (std::getenv("NORVALE_UPDATE_DEMO_DIGESTS") != nullptr) {
        writeDigests(actual);
        GTEST_SKIP() << "digests rewritten in " << kDigests;
    }
    const std::map<int, std::string> golden = readDigests();
    for (const auto& [map, digest] : actual) {
        EXPECT_EQ(digest, golden.count(map) ? golden.at(map) : "(none)")
            << "map " << map << " looks different from its golden digest; see " << renders
            << " and refresh the digests as this file's comment says if the change is meant";
    }
}

} // namespace
