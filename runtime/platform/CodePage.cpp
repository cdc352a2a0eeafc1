/*
 * Looks up code pages in one table and converts text between them and UTF-8 through iconv. Both
 * conversions and the validity check share convert, which replaces and counts what it cannot
 * convert instead of stopping. Walking characters needs only the lead byte ranges, not iconv. The
 * game's code page is one atomic value; the converters do not consult it but take the page from
 * their caller.
 */
#include "runtime/platform/CodePage.h"

#include "runtime/platform/AsciiCase.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <utility>

namespace {

std::atomic<CodePage> g_gameCodePage{CodePage::ShiftJis};

struct Names {
    CodePage page;
    const char* iconv;   // "CP932", not "SHIFT_JIS", which lacks the vendor rows
    const char* display; // for messages
    std::array<const char*, 4> aliases;
};

// Shift-JIS must stay first: namesOf falls back to the first row for a value not in the table.
constexpr std::array<Names, 7> kNames{{
    {CodePage::ShiftJis, "CP932", "Shift-JIS", {"932", "shift-jis", "sjis", "cp932"}},
    {CodePage::Windows1252, "CP1252", "Windows-1252", {"1252", "windows-1252", "cp1252", "latin"}},
    {CodePage::Windows1250, "CP1250", "Windows-1250", {"1250", "windows-1250", "cp1250", ""}},
    {CodePage::Windows1251, "CP1251", "Windows-1251", {"1251", "windows-1251", "cp1251", "cyrillic"}},
    {CodePage::Korean, "CP949", "Korean (949)", {"949", "cp949", "euc-kr", "korean"}},
    {CodePage::SimplifiedChinese, "CP936", "GBK (936)", {"936", "cp936", "gbk", "gb2312"}},
    {CodePage::TraditionalChinese, "CP950", "Big5 (950)", {"950", "cp950", "big5", ""}},
}};

const Names& namesOf(CodePage page)
{
    for (const Names& n : kNames) {
        if (n.page == page) {
            return n;
        }
    }
    return kNames[0];
}

// Converts between two iconv encodings; counts the byte sequences that did not convert, each
// replaced by `replacement`.
std::string convert(std::string_view in, const char* to, const char* from, std::string_view replacement, int& failures)
{
    failures = 0;
    const bool fromUtf8 = std::string_view(from) == "UTF-8";
    std::string out;
    iconv_t cd = iconv_open(to, from);
    // Without a converter the text comes back unchanged with one failure, so IsValidIn answers
    // false.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        failures = 1;
        return std::string(in);
    }
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[512];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        // E2BIG only means that the buffer is full: its contents are already appended, and the
        // next round goes on from src.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence, or a character the target lacks: replace it
            // (one byte, or one whole UTF-8 character) and go on.
            out.append(replacement);
            ++failures;
            // Steps past the offending input, without which the loop would never end. In UTF-8 the
            // continuation bytes (10xxxxxx) go too, so E2 82 AC, if the target lacks it, gives one
            // "?" and not three.
            do {
                ++src;
                --srcLeft;
            } while (fromUtf8 && srcLeft > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::optional<CodePage> ParseCodePage(std::string_view name)
{
    for (const Names& n : kNames) {
        for (const char* alias : n.aliases) {
            // Unused alias slots are skipped, so an empty name matches nothing.
            if (alias[0] != '\0' && sameIgnoringAsciiCase(name, alias)) {
                return n.page;
            }
        }
    }
    return std::nullopt;
}

const char* CodePageName(CodePage page)
{
    return namesOf(page).display;
}

bool IsLeadByte(unsigned char byte, CodePage page)
{
    switch (page) {
    case CodePage::ShiftJis:
        // The gap between the ranges, 0xA0 to 0xDF, holds the single-byte half-width katakana.
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case CodePage::Korean:
    case CodePage::SimplifiedChinese:
    case CodePage::TraditionalChinese:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

size_t CharacterLength(std::string_view text, size_t position, CodePage page)
{
    if (position >= text.size()) {
        return 0;
    }
    // A lead byte at the very end counts as 1, so a walk never steps past the text.
    return IsLeadByte(static_cast<unsigned char>(text[position]), page) && position + 1 < text.size() ? 2 : 1;
}

std::string ToUtf8(std::string_view text, CodePage page)
{
    int failures = 0;
    return convert(text, "UTF-8", namesOf(page).iconv, "\xEF\xBF\xBD", failures);
}

std::string FromUtf8(std::string_view utf8, CodePage page)
{
    int failures = 0;
    return convert(utf8, namesOf(page).iconv, "UTF-8", "?", failures);
}

bool IsValidIn(std::string_view text, CodePage page)
{
    int failures = 0;
    // Only the count matters here; the converted text is thrown away.
    convert(text, "UTF-8", namesOf(page).iconv, "\xEF\xBF\xBD", failures);
    return failures == 0;
}

CodePage GameCodePage()
{
    // Relaxed is enough because the value stands alone and announces no other data.
    return g_gameCodePage.load(std::memory_order_relaxed);
}

void SetGameCodePage(CodePage page)
{
    g_gameCodePage.store(page, std::memory_order_relaxed);
}
