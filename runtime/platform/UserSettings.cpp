/*
 * Reads the player's settings from a loaded ini file over the defaults already in UserSettings.
 * ParseUserSettings hands each key to a Reader, which overwrites a field only with a usable value
 * and otherwise leaves it alone. Refused numbers and choices add a line to the problems list, so
 * one bad entry does not stop the others from being read.
 */
#include "runtime/platform/UserSettings.h"

#include "runtime/platform/AsciiCase.h"
#include "runtime/platform/UserFolders.h"

#include <charconv>
#include <string_view>

namespace {

// Holds references only, so the ini file and the result must outlive it.
class Reader {
public:
    Reader(const IniFile& ini, UserSettingsResult& result) : m_ini(ini), m_result(result) {}

    void number(std::string_view section, std::string_view key, int low, int high, int& value, const char* range)
    {
        std::optional<std::string> text = m_ini.Find(section, key);
        if (!text) {
            return;
        }
        int parsed = 0;
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must be one number: "50%" stops before the end, an overflowing number
        // sets ec, and Scale=7 fails the range. The field is written only after all these tests.
        if (ec != std::errc() || end != text->data() + text->size() || parsed < low || parsed > high) {
            complain(key, *text, range);
            return;
        }
        value = parsed;
    }

    // One of the named choices, in any case.
    template <typename T>
    void choice(std::string_view section, std::string_view key,
                std::initializer_list<std::pair<const char*, T>> choices, T& value, const char* names)
    {
        std::optional<std::string> text = m_ini.Find(section, key);
        if (!text) {
            return;
        }
        // Several names may share a meaning; the first match ends the search.
        for (const auto& [name, meaning] : choices) {
            if (sameIgnoringAsciiCase(*text, name)) {
                value = meaning;
                return;
            }
        }
        complain(key, *text, names);
    }

    void text(std::string_view section, std::string_view key, std::string& value)
    {
        // An empty value is treated like a missing key, without a complaint.
        if (std::optional<std::string> found = m_ini.Find(section, key); found && !found->empty()) {
            value = *found;
        }
    }

private:
    void complain(std::string_view key, const std::string& text, const char* expected)
    {
        m_result.problems.push_back(std::string(key) + "=" + text + " is not " + expected);
    }

    const IniFile& m_ini;
    UserSettingsResult& m_result;
};

} // namespace

UserSettingsResult ParseUserSettings(const IniFile& ini)
{
    UserSettingsResult result;
    UserSettings& s = result.settings;
    Reader read(ini, result);
    ScreenMode mode = ScreenMode::FullScreen;
    // A missing key adds no problem either, so without this test it would pass the check below and
    // set full screen instead of leaving the mode unset.
    if (ini.Find("Display", "Mode")) {
        std::size_t before = result.problems.size();
        read.choice<ScreenMode>("Display", "Mode",
                                {{"window", ScreenMode::Window}, {"fullscreen", ScreenMode::FullScreen}}, mode,
                                "window or fullscreen");
        // choice returns nothing, so an unchanged problem count is the sign that mode was really
        // read.
        if (result.problems.size() == before) {
            s.mode = mode;
        }
    }
    // The range text is separate from the bound, so a change to kMaxWindowScale needs a change
    // here too.
    read.number("Display", "Scale", 1, kMaxWindowScale, s.windowScale, "one of 1, 2, 3, 4");
    read.choice<PictureFit>("Display", "FullScreen", {{"aspect", PictureFit::Aspect}, {"integer", PictureFit::Integer}},
                            s.presentation.fullScreenFit, "aspect or integer");
    read.choice<ScaleFilter>("Display", "Filter",
                             {{"nearest", ScaleFilter::Nearest},
                              {"sharp", ScaleFilter::SharpBilinear},
                              {"sharp-bilinear", ScaleFilter::SharpBilinear}},
                             s.presentation.filter, "nearest or sharp");
    read.number("Audio", "MusicVolume", 0, 100, s.musicVolume, "a percentage from 0 to 100");
    read.number("Audio", "SoundVolume", 0, 100, s.soundVolume, "a percentage from 0 to 100");
    read.text("Audio", "SoundFont", s.soundFont);
    read.text("Screenshots", "Folder", s.screenshotFolder);
    return result;
}

std::string UserSettingsPath()
{
    return userConfigFolder() + "norvale/norvale.ini";
}
