// The install tree and the Debian package, made from this build folder as a user and a packager
// would make them, and the installed runtime playing the installed demo.
#include "tests/support/FileBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::ProgramRun;
using testsupport::readFileText;

namespace {

ProgramResult run(const std::string& program, std::vector<std::string> args)
{
    ProgramRun r;
    r.program = program;
    r.args = std::move(args);
    r.timeoutSeconds = 300;
    return testsupport::runProgram(r);
}

// The runtime of a tree plays the demo of that tree, finding its audio library by itself.
void playsTheDemo(const fs::path& runtime, const fs::path& demo, const fs::path& scratch)
{
    ProgramRun play;
    play.program = runtime.string();
    play.args = {"--headless", "--frames", "60", "--game", demo.string()};
    play.env = {{"HOME", (scratch / "home").string()},
                {"XDG_CONFIG_HOME", (scratch / "config").string()},
                {"LD_LIBRARY_PATH", ""},
                {"TONVEX_OUTPUT", "null"}};
    ProgramResult played = testsupport::runProgram(play);
    EXPECT_EQ(played.exitCode, 0) << played.err;
}

// The demo folder the desktop entry starts the runtime on.
std::string desktopGame(const std::string& desktop)
{
    const std::string exec = "\nExec=NORVALE_RT --game ";
    size_t at = desktop.find(exec);
    if (at == std::string::npos) {
        return "";
    }
    at += exec.size();
    return desktop.substr(at, desktop.find(' ', at) - at);
}

// The files every install holds, relative to the prefix.
const char* const kInstalled[] = {
    "bin/NORVALE_RT",
    "bin/Tunecask",
    "bin/norvale-kit",
    "lib/norvale/libtonvex.so",
    "share/norvale/demo/NORVALE_RT.ldb",
    "share/norvale/demo/NORVALE_RT.lmt",
    "share/applications/norvale-demo.desktop",
    "share/icons/hicolor/scalable/apps/norvale.svg",
    "share/man/man6/NORVALE_RT.6",
    "share/man/man1/Tunecask.1",
    "share/man/man1/norvale-kit.1",
    "share/doc/norvale/README.md",
};

} // namespace

TEST(Packaging, TheInstallTreeHoldsEverythingAndTheRuntimePlaysTheDemo)
{
    testsupport::TempFolder folder{"norvale-install"};
    fs::path prefix = folder.path() / "usr";
    ProgramResult install = run(NORVALE_CMAKE, {"--install", NORVALE_BINARY_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.err;
    for (const char* file : kInstalled) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The menu entry starts the demo where this install put it.
    std::string desktop = readFileText(prefix / "share/applications/norvale-demo.desktop");
    EXPECT_EQ(desktopGame(desktop), (prefix / "share/norvale/demo").string()) << desktop;
    EXPECT_NE(desktop.find("\nIcon=norvale\n"), std::string::npos);
    EXPECT_NE(desktop.find("\nCategories=Game;RolePlaying;\n"), std::string::npos);
    EXPECT_EQ(readFileText(prefix / "share/icons/hicolor/scalable/apps/norvale.svg").rfind("<?xml", 0), 0u);
    EXPECT_EQ(readFileText(prefix / "share/man/man6/NORVALE_RT.6").rfind(".TH NORVALE_RT 6", 0), 0u);
    EXPECT_EQ(readFileText(prefix / "share/man/man1/Tunecask.1").rfind(".TH TUNECASK 1", 0), 0u);
    EXPECT_EQ(readFileText(prefix / "share/man/man1/norvale-kit.1").rfind(".TH NORVALE-KIT 1", 0), 0u);

    // The installed runtime finds its audio library in its private folder and plays the demo.
    playsTheDemo(prefix / "bin/NORVALE_RT", prefix / "share/norvale/demo", folder.path());
}

TEST(Packaging, TheDebianPackageNamesItsDependencies)
{
    testsupport::TempFolder folder{"norvale-deb"};
    ProgramResult pack =
        run(NORVALE_CPACK, {"-G", "DEB", "--config", std::string(NORVALE_BINARY_DIR) + "/CPackConfig.cmake", "-B",
                            folder.path().string()});
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".deb") {
            deb = entry.path();
        }
    }
    ASSERT_FALSE(deb.empty());
    auto field = [&](const std::string& name) {
        std::string value = run("dpkg-deb", {"-f", deb.string(), name}).out;
        while (!value.empty() && value.back() == '\n') {
            value.pop_back();
        }
        return value;
    };
    EXPECT_EQ(field("Package"), "norvale");
    EXPECT_EQ(field("Section"), "games");
    EXPECT_EQ(field("Recommends"), "fluid-soundfont-gm");
    std::string depends = field("Depends");
    for (const char* library :
         {"libsdl2-2.0-0", "libfreetype6", "libfluidsynth3", "libavformat59", "libavcodec59", "libswscale6",
          "libswresample4", "libmpg123-0", "libfltk1.3", "zlib1g", "timgm6mb-soundfont", "xfonts-shinonome",
          "fonts-ipafont-gothic", "fonts-ipafont-mincho", "xfonts-base", "xfonts-baekmuk", "fonts-baekmuk",
          "xfonts-wqy"}) {
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    }
    std::string contents = run("dpkg-deb", {"-c", deb.string()}).out;
    for (const char* file : kInstalled) {
        EXPECT_NE(contents.find(std::string("./usr/") + file), std::string::npos) << file;
    }

    // Unpacked (as installing would put it, but below a folder of the test's), its menu entry
    // names the demo in /usr and its runtime plays the demo.
    fs::path root = folder.path() / "root";
    ASSERT_EQ(run("dpkg-deb", {"-x", deb.string(), root.string()}).exitCode, 0);
    EXPECT_EQ(desktopGame(readFileText(root / "usr/share/applications/norvale-demo.desktop")),
              "/usr/share/norvale/demo");
    playsTheDemo(root / "usr/bin/NORVALE_RT", root / "usr/share/norvale/demo", folder.path());
}
