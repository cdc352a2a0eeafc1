// The player's volume settings reach what the demo's title sounds like: the audio library writes
// what it plays into a wave file, and its loudest sample is compared.
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::ProgramRun;

namespace {

const fs::path kDemo = fs::path(NORVALE_BINARY_DIR) / "demo";

// The largest sample of a 16-bit wave file's data (-1 when it has none).
int loudest(const std::vector<std::uint8_t>& wave)
{
    for (size_t at = 12; at + 8 <= wave.size();) {
        uint32_t size = wave[at + 4] | wave[at + 5] << 8 | wave[at + 6] << 16 | static_cast<uint32_t>(wave[at + 7]) << 24;
        if (std::memcmp(&wave[at], "data", 4) == 0) {
            int peak = -1;
            for (size_t i = at + 8; i + 1 < wave.size() && i + 1 < at + 8 + size; i += 2) {
                peak = std::max(peak, std::abs(static_cast<int16_t>(wave[i] | wave[i + 1] << 8)));
            }
            return peak;
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

class AudioSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kDemo / "NORVALE_RT.ldb")) {
            GTEST_SKIP() << "the demo is built by the demo target";
        }
        fs::copy(kDemo, m_root / "game", fs::copy_options::recursive);
    }

    // The loudest sample of the first 400 frames (the logos and the title with its music), with
    // these lines as the player's settings file.
    int titlePeak(const std::string& settings)
    {
        fs::path folder = m_root / "config" / "norvale", wave = m_root / "out.wav";
        fs::create_directories(folder);
        std::ofstream(folder / "norvale.ini") << settings;
        fs::remove(wave);
        ProgramRun r;
        r.program = NORVALE_RT_PATH;
        r.args = {"--headless", "--game", (m_root / "game").string(), "--frames", "400"};
        r.env = {{"XDG_CONFIG_HOME", (m_root / "config").string()},
                 {"HOME", (m_root / "home").string()},
                 {"LD_LIBRARY_PATH", ""},
                 {"DISPLAY", ""},
                 {"TONVEX_OUTPUT", "wav:" + wave.string()}};
        ProgramResult result = testsupport::runProgram(r);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return loudest(testsupport::readFileBytes(wave));
    }

    testsupport::TempFolder m_folder{"e2e-audio"};
    fs::path m_root = m_folder.path();
};

} // namespace

TEST_F(AudioSettingsTest, MusicAndSoundVolumesScaleWhatIsHeard)
{
    const int full = titlePeak("");
    ASSERT_GT(full, 1000) << "the title music is heard";
    EXPECT_EQ(titlePeak("[Audio]\nMusicVolume=100\nSoundVolume=100\n"), full);
    // Volumes are levels on the game's own scale, whose gain goes with the square: 50 is a quarter.
    const int half = titlePeak("[Audio]\nMusicVolume=50\n");
    EXPECT_GT(half, full * 2 / 10);
    EXPECT_LT(half, full * 3 / 10);
    EXPECT_EQ(titlePeak("[Audio]\nMusicVolume=0\nSoundVolume=0\n"), 0);
}
