/*
 * Checks how user settings are parsed from INI text and how the user's folders are located.
 * Parsing returns the settings together with a list of problems, so an unusable value costs only
 * its own default and a message. The folder lookups depend on HOME and the XDG variables of the
 * whole process, which a scope guard changes and puts back.
 */
#include "runtime/platform/UserSettings.h"

#include "runtime/platform/UserFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied before the change, since getenv's pointer refers to the
        // environment itself.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        // A null value removes the variable, which lets a test reach the fallbacks for an unset
        // one.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // The optional keeps "was unset" apart from "was empty": the first is unset again, the second
    // is set to an empty string.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the guard, as string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(UserSettings, EveryKeyReadAndAMissingFileGivesTheDefaults)
{
    UserSettingsResult none = ParseUserSettings(IniFile());
    // Missing keys are not problems; only values that are present and unusable are reported.
    EXPECT_TRUE(none.problems.empty());
    // Mode has no default value of its own: it stays empty, so a caller can tell that the user
    // chose nothing.
    EXPECT_FALSE(none.settings.mode);
    EXPECT_EQ(none.settings.windowScale, 2);
    EXPECT_EQ(none.settings.presentation, PresentationOptions{});
    EXPECT_EQ(none.settings.musicVolume, 100);
    EXPECT_EQ(none.settings.soundFont, "");

    UserSettingsResult all = ParseUserSettings(IniFile::Parse("[display]\nmode=Window\nScale=3\nFullScreen=integer\n"
                                                              "Filter=SHARP\n[Audio]\nMusicVolume=40\nSoundVolume=0\n"
                                                              "SoundFont=/usr/share/sounds/sf2/FluidR3_GM.sf2\n"
                                                              "[Screenshots]\nFolder=/home/p/shots\n"));
    EXPECT_TRUE(all.problems.empty());
    const UserSettings& s = all.settings;
    EXPECT_EQ(s.mode, ScreenMode::Window);
    EXPECT_EQ(s.windowScale, 3);
    EXPECT_EQ(s.presentation.fullScreenFit, PictureFit::Integer);
    EXPECT_EQ(s.presentation.filter, ScaleFilter::SharpBilinear);
    EXPECT_EQ(s.musicVolume, 40);
    // Zero is a valid volume and must not be mistaken for a missing value.
    EXPECT_EQ(s.soundVolume, 0);
    EXPECT_EQ(s.soundFont, "/usr/share/sounds/sf2/FluidR3_GM.sf2");
    EXPECT_EQ(s.screenshotFolder, "/home/p/shots");
}

TEST(UserSettings, ValuesItCannotUseKeepTheirDefaultAndAreNamed)
{
    UserSettingsResult r = ParseUserSettings(IniFile::Parse("[Display]\nMode=tv\nScale=7\nFullScreen=wide\n"
                                                            "Filter=\n[Audio]\nMusicVolume=101\nSoundVolume=x\n"));
    // The whole list is compared, so order and wording both count. "Filter=" is reported because
    // an empty value is still a value, unlike an absent key.
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "Mode=tv is not window or fullscreen",
                              "Scale=7 is not one of 1, 2, 3, 4",
                              "FullScreen=wide is not aspect or integer",
                              "Filter= is not nearest or sharp",
                              "MusicVolume=101 is not a percentage from 0 to 100",
                              "SoundVolume=x is not a percentage from 0 to 100",
                          }));
    EXPECT_FALSE(r.settings.mode);
    // Scale 7 falls back to the default 2 and is not clamped to 4, the nearest allowed.
    EXPECT_EQ(r.settings.windowScale, 2);
    EXPECT_EQ(r.settings.musicVolume, 100);
    EXPECT_EQ(r.settings.soundVolume, 100);
}

TEST(UserSettings, PathAndPicturesFolderFollowTheUsersFolders)
{
    testsupport::TempFolder folder{"norvale-user"};
    std::string home = folder.path().string();
    ScopedEnv homeEnv("HOME", home.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(UserSettingsPath(), home + "/.config/norvale/norvale.ini");
    EXPECT_EQ(userPicturesFolder(), home + "/Pictures/");

    // The desktop's own list of folders, with $HOME in it.
    std::filesystem::create_directories(folder.path() / ".config");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next lookup.
    std::ofstream(folder.path() / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
           "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(userPicturesFolder(), home + "/Bilder/");

    // The environment wins over the desktop's list. This second guard on the same variable ends
    // first and restores the unset state, then the earlier guard restores the original value.
    ScopedEnv explicitPictures("XDG_PICTURES_DIR", "/srv/pics");
    EXPECT_EQ(userPicturesFolder(), "/srv/pics/");
    ScopedEnv explicitConfig("XDG_CONFIG_HOME", "/etc/x");
    EXPECT_EQ(UserSettingsPath(), "/etc/x/norvale/norvale.ini");
}
