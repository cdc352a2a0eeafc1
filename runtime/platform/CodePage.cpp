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

// Converts to UTF-8; counts the byte sequences that did not convert.
std::string convert(std::string_view in, CodePage page, int& failures)
{
    failures = 0;
    std::string out;
    iconv_t cd = iconv_open("UTF-8", namesOf(page).iconv);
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
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or incomplete sequence: replace one byte and go on.
            out.append("\xEF\xBF\xBD");
            ++failures;
            ++src;
            --srcLeft;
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
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case CodePage::Korean:
    case CodePage::SimplifiedChinese:
    case CodePage::TraditionalChinese:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

int CharacterLength(std::string_view text, CodePage page)
{
    if (text.empty()) {
        return 0;
    }
    return IsLeadByte(static_cast<unsigned char>(text[0]), page) && text.size() >= 2 ? 2 : 1;
}

std::string ToUtf8(std::string_view text, CodePage page)
{
    int failures = 0;
    return convert(text, page, failures);
}

bool IsValidIn(std::string_view text, CodePage page)
{
    int failures = 0;
    convert(text, page, failures);
    return failures == 0;
}

CodePage GuessCodePage(const std::vector<std::string>& texts)
{
    auto allValid = [&](CodePage page) {
        for (const std::string& text : texts) {
            if (!IsValidIn(text, page)) {
                return false;
            }
        }
        return true;
    };
    // Kana are the mark of Japanese text: a game that has them stays Shift-JIS even when a stray
    // byte somewhere is not (Western code pages hardly ever put 0x82 or 0x83 before such bytes).
    auto hasKana = [](std::string_view text) {
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            auto lead = static_cast<unsigned char>(text[i]), trail = static_cast<unsigned char>(text[i + 1]);
            if ((lead == 0x82 && trail >= 0x9F && trail <= 0xF1) || (lead == 0x83 && trail >= 0x40 && trail <= 0x96)) {
                return true;
            }
            i += IsLeadByte(lead, CodePage::ShiftJis) ? 1 : 0;
        }
        return false;
    };
    if (allValid(CodePage::ShiftJis) || std::any_of(texts.begin(), texts.end(), hasKana)) {
        return CodePage::ShiftJis;
    }
    return allValid(CodePage::Windows1252) ? CodePage::Windows1252 : CodePage::ShiftJis;
}

CodePage GameCodePage()
{
    return g_gameCodePage.load(std::memory_order_relaxed);
}

void SetGameCodePage(CodePage page)
{
    g_gameCodePage.store(page, std::memory_order_relaxed);
}
