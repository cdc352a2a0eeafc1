/*
 * Handles the encoding and line breaks of settings text. Bytes that form valid UTF-8 are taken as
 * they are and others are read as CP932; writing prefers CP932 and falls back to UTF-8 for a line
 * it cannot express. Since reading tests for UTF-8 first, it recognises such a fallback line.
 */
#include "setuptool/core/SettingsText.h"

#include <cerrno>
#include <iconv.h>

namespace tunecask {

namespace {

bool isValidUtf8(std::string_view s)
{
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra;
        if (c < 0x80) {
            extra = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // The sequence must fit in what is left: E3 81 at the end has 2 bytes left but needs 3, so
        // 2 <= 2 rejects it.
        if (s.size() - i <= extra) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Converts with iconv; returns false when some input could not be converted.
bool convert(const char* to, const char* from, std::string_view in, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    out.clear();
    // iconv wants a pointer to non-const characters, hence the copy.
    std::string input(in);
    char* src = input.data();
    size_t srcLeft = input.size();
    char buffer[1024];
    bool ok = true;
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means that the buffer is full; iconv has advanced src, so the next round goes
        // on from there. Other errors stop the loop, and out keeps what was converted before them.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

} // namespace

std::string settingsBytesToUtf8(std::string_view bytes)
{
    // "なし" in CP932 starts with 0x82, which cannot begin a UTF-8 character, so it goes on to the
    // conversion. Plain ASCII returns here unchanged.
    if (isValidUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    if (convert("UTF-8", "CP932", bytes, out)) {
        return out;
    }
    // Broken bytes: keep what converted and mark the rest, never throw on a settings file.
    return out + "\xEF\xBF\xBD";
}

std::string utf8ToSettingsBytes(std::string_view utf8)
{
    std::string out;
    if (convert("CP932", "UTF-8", utf8, out)) {
        return out;
    }
    // One character without a CP932 form is enough to drop the partial result and keep the whole
    // text in UTF-8.
    return std::string(utf8);
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // Takes CR LF as one break: "a\r\n\r\nb" gives "a", an empty line and "b".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
        ++i;
    }
    // Text after the last break is a line too, but a break at the very end adds none.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

} // namespace tunecask
