// The kit's render commands run on the demo game that the build writes (build/<dir>/demo).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path demoFolder()
{
    return std::filesystem::path(NORVALE_BINARY_DIR) / "demo";
}

std::string kit()
{
    return (std::filesystem::path(NORVALE_BINARY_DIR) / "bin" / "norvale-kit").string();
}

int run(const std::string& command)
{
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class KitRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(demoFolder() / "NORVALE_RT.ldb") || !std::filesystem::exists(kit())) {
            GTEST_SKIP() << "the demo game or norvale-kit is not built";
        }
        m_out = std::filesystem::temp_directory_path() / ("norvale-kit-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_out);
        // The kit reads the runtime package setting; keep the test's own.
        ::setenv("XDG_CONFIG_HOME", m_out.c_str(), 1);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_out, ignored);
    }
    std::filesystem::path m_out;
};

TEST_F(KitRender, RenderMapWritesAPicture)
{
    std::string out = (m_out / "map.png").string();
    ASSERT_EQ(run(kit() + " render-map " + demoFolder().string() + " 1 " + out + " --frame 30"), 0);
    EXPECT_GT(std::filesystem::file_size(out), 100u);
}

TEST_F(KitRender, RenderTextWritesAPicture)
{
    std::string out = (m_out / "text.png").string();
    ASSERT_EQ(run(kit() + " render-text " + demoFolder().string() + " '\xe3\x81\x82\xe3\x81\x84 $A' " + out +
                  " --colour 2 --mincho"),
              0);
    EXPECT_GT(std::filesystem::file_size(out), 100u);
}

TEST_F(KitRender, BadUsageAndMissingMaps)
{
    std::string out = (m_out / "x.png").string();
    EXPECT_EQ(run(kit() + " render-map " + demoFolder().string() + " one " + out), 2);
    EXPECT_EQ(run(kit() + " render-map " + demoFolder().string() + " 1 " + out + " --frame"), 2);
    EXPECT_EQ(run(kit() + " render-text " + demoFolder().string() + " A " + out + " --colour 20"), 2);
    EXPECT_EQ(run(kit() + " render-map " + demoFolder().string() + " 9999 " + out), 1);
}

} // namespace
