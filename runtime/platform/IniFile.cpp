/*
 * Keeps ini text as sections and entries in the order they were read or added. Parse builds them
 * line by line, Load hands it a file's bytes, and Text and Save turn them back into lines. Reads
 * and writes both go through findSection and take the first matching name, so a repeated section
 * or key is stored but the earlier one answers. Comments and blank lines are not stored, so saved
 * text does not contain them.
 */
#include "runtime/platform/IniFile.h"

#include "runtime/platform/AsciiCase.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

IniFile IniFile::Parse(std::string_view text)
{
    IniFile ini;
    Section* current = nullptr;
    size_t pos = 0;
    // The last line needs no newline: for "a=1" end becomes 3 and pos 4, which stops the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name, so "[Game" and "[Game]"
            // both give "Game".
            std::string_view name = trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            ini.m_sections.push_back({std::string(name), {}});
            // push_back may move the sections, so the pointer is taken again after each one.
            current = &ini.m_sections.back();
            continue;
        }
        size_t eq = line.find('=');
        // Entries before the first header belong to no section and are dropped.
        if (current == nullptr || eq == std::string_view::npos) {
            continue;
        }
        // The first "=" splits the line, so "a=b=c" gives the value "b=c". Trimming comes before
        // the quotes are removed, so blanks inside them survive.
        std::string_view value = trim(line.substr(eq + 1));
        // Windows strips one pair of surrounding quotes.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        current->entries.push_back({std::string(trim(line.substr(0, eq))), std::string(value)});
    }
    return ini;
}

IniFile IniFile::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str());
}

const IniFile::Section* IniFile::findSection(std::string_view name) const
{
    for (const Section& s : m_sections) {
        if (sameIgnoringAsciiCase(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const Section* s = findSection(section);
    if (s == nullptr) {
        return std::nullopt;
    }
    for (const Entry& e : s->entries) {
        if (sameIgnoringAsciiCase(e.key, key)) {
            return e.value;
        }
    }
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    std::optional<std::string> value = Find(section, key);
    // A key that is present but empty gives the empty string, not the fallback; ReadInteger does
    // fall back there.
    return value ? *value : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    std::optional<std::string> value = Find(section, key);
    if (!value || value->empty()) {
        return fallback;
    }
    std::string text = *value;
    int base = 10;
    size_t start = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        start = 1;
    }
    if (text.compare(start, 1, "$") == 0) {
        base = 16;
        start += 1;
    } else if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) {
        base = 16;
        start += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "$", ends here.
    if (start >= text.size()) {
        return fallback;
    }
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str() + start, &end, base);
    // Trailing text such as "12a" gives the fallback. The limit is one higher after a minus, so
    // "-2147483648" is accepted while "2147483648" is not.
    if (*end != '\0' || parsed > 0x7fffffffLL + (negative ? 1 : 0)) {
        return fallback;
    }
    return static_cast<int>(negative ? -parsed : parsed);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section* s = const_cast<Section*>(findSection(section));
    if (s == nullptr) {
        // A new section goes at the end; s is taken after push_back, which may move the others.
        m_sections.push_back({std::string(section), {}});
        s = &m_sections.back();
    }
    for (Entry& e : s->entries) {
        if (sameIgnoringAsciiCase(e.key, key)) {
            e.value = std::string(value);
            return;
        }
    }
    s->entries.push_back({std::string(key), std::string(value)});
}

std::string IniFile::Text() const
{
    std::string out;
    for (const Section& s : m_sections) {
        out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) {
            out += e.key + "=" + e.value + "\r\n";
        }
    }
    return out;
}

bool IniFile::Save(const std::string& path) const
{
    // Binary mode keeps the "\r\n" of Text as it is; text mode on Windows would add another "\r".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    std::string text = Text();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}
