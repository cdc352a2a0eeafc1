/*
 * Turns the settings file into TTunecaskSettings and back. Loading splits the raw bytes into
 * lines, converts each to UTF-8 and assigns them by position; saving runs the same steps in
 * reverse. A value is known only by its line number, so FromLines and ToLines must keep the same
 * order.
 */
#include "setuptool/core/Settings.h"

#include "setuptool/core/SettingsText.h"
#include "setuptool/core/ToolFolder.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tunecask {

namespace {

const char kSettingsName[] = "Tunecask2.ini";

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

void readColor(const std::vector<std::string>& lines, size_t index, TColor& color)
{
    if (index < lines.size()) {
        if (auto value = parseInteger(lines[index])) {
            // Negative values are the class library's system colours, which have no meaning
            // here; they and any bits above the 24 colour bits are dropped.
            color = static_cast<TColor>(*value) & 0xFFFFFF;
        }
    }
}

} // namespace

std::optional<long long> parseInteger(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return std::nullopt;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    // from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
    if (*first == '+') {
        ++first;
    }
    long long value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    // The whole rest of the text must be digits: "12px", "12 " and a value too large for long long
    // all give nullopt.
    if (error != std::errc() || end != last || first == last) {
        return std::nullopt;
    }
    return value;
}

TTunecaskSettings TTunecaskSettings::FromLines(const std::vector<std::string>& lines)
{
    TTunecaskSettings s;
    // Only a missing line keeps the default; an empty line that is present sets the field to an
    // empty string.
    auto text = [&](size_t index, std::string& field) {
        if (index < lines.size()) {
            field = lines[index];
        }
    };
    // A present line with other text, such as "TRUE" or "1", sets false even where the default is
    // true.
    auto flag = [&](size_t index, bool& field) {
        if (index < lines.size()) {
            field = lines[index] == "true";
        }
    };
    text(0, s.Skin);
    readColor(lines, 1, s.FontColor);
    text(2, s.ButtonCaption);
    readColor(lines, 3, s.ButtonColor);
    readColor(lines, 4, s.ButtonFontColor);
    text(5, s.RequiredSpace);
    flag(6, s.WaveBesideTool);
    text(7, s.WaveFolder);
    flag(8, s.DeleteAfter);
    flag(9, s.StartGame);
    text(10, s.GameProgram);
    flag(11, s.RestoreName);
    text(12, s.OriginalName);
    text(13, s.ChangedName);
    return s;
}

std::vector<std::string> TTunecaskSettings::ToLines() const
{
    // Inserting or reordering an entry here shifts the meaning of the lines in existing files.
    return {Skin,
            std::to_string(FontColor),
            ButtonCaption,
            std::to_string(ButtonColor),
            std::to_string(ButtonFontColor),
            RequiredSpace,
            boolText(WaveBesideTool),
            WaveFolder,
            boolText(DeleteAfter),
            boolText(StartGame),
            GameProgram,
            boolText(RestoreName),
            OriginalName,
            ChangedName};
}

std::filesystem::path settingsFilePath(const std::filesystem::path& toolFolder)
{
    return findNoCase(toolFolder, kSettingsName);
}

std::optional<TTunecaskSettings> loadSettingsFile(const std::filesystem::path& fileName)
{
    std::error_code ec;
    // With the error_code overload a failed lookup counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        return std::nullopt;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines;
    // Splitting before converting is sound because the second byte of a CP932 character is never
    // CR or LF. Each line then has its encoding judged separately.
    for (const std::string& line : splitLines(bytes.str())) {
        lines.push_back(settingsBytesToUtf8(line));
    }
    return TTunecaskSettings::FromLines(lines);
}

bool saveSettingsFile(const std::filesystem::path& fileName, const TTunecaskSettings& settings)
{
    std::string text;
    for (const std::string& line : settings.ToLines()) {
        text += utf8ToSettingsBytes(line);
        // The last line gets a break as well; splitLines adds no empty line for it.
        text += "\r\n";
    }
    std::filesystem::path temp = fileName;
    // Appends to the name itself, giving "Tunecask2.ini.part" in the same folder, so the rename
    // stays on one file system and replaces the old file in one step.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered bytes out so that a full disk shows in the stream state before the old
        // file is replaced.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), fileName.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace tunecask
