#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A Windows-style ini file: "[section]" headers and "key=value" lines. Section and key names
// match regardless of ASCII case, as on Windows; values are kept as raw bytes (Shift-JIS in
// game folders), trimmed of surrounding blanks. Lines starting with ';' are comments.
class IniFile {
public:
    IniFile() = default;

    // Parses ini text; never fails (lines it cannot read are ignored, as Windows does).
    static IniFile Parse(std::string_view text);
    // Reads a file; a missing or unreadable file is an empty ini.
    static IniFile Load(const std::string& path);

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal (or "0x"/"$" hexadecimal) integer; anything else gives the fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    std::string Text() const;
    // Writes the whole file; returns false when it cannot be written.
    bool Save(const std::string& path) const;

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    const Section* findSection(std::string_view name) const;

    std::vector<Section> m_sections;
};
