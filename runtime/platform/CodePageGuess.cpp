#include "runtime/platform/CodePageGuess.h"

#include <algorithm>
#include <functional>

namespace {

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// What the bytes of a game's texts tell about their code page.
struct TextSigns {
    int kana = 0;           // full-width hiragana and katakana, read as Shift-JIS
    int latinRuns = 0;      // two-byte Shift-JIS characters standing between Latin letters
    int asciiLetters = 0;   // A-Z, a-z
    int upperHalf = 0;      // 0xC0-0xDF: capitals in 1251, accented letters in 1250/1252
    int lowerHalf = 0;      // 0xE0-0xFF: small letters in 1251, accented letters in 1250/1252
    int centralLetters = 0; // letters of 1250 that are symbols in 1252, after a letter
    // Walked as a two-byte code page (lead bytes 0x81-0xFE):
    int pairs = 0;     // two-byte characters
    int hangul = 0;    // of them in the Hangul rows of EUC-KR (0xB0A1-0xC8FE)
    int lowTrails = 0; // of them with a trail byte 0x40-0x7E, which Big5 has and EUC-KR and GB2312 lack
};

// Kana are the mark of Japanese text: Western code pages hardly ever put 0x82 or 0x83 before
// such bytes.
bool isKana(unsigned char lead, unsigned char trail)
{
    return (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) || (lead == 0x83 && trail >= 0x40 && trail <= 0x96);
}

// "ł", "ą", "ż", "Ł", "Ą", "Ż", "ľ", "Ľ" of 1250 are "³", "¹", "¿", "£", "¥", "¯", "¾", "¼" in
// 1252; after a Latin letter ("był", "są", "może") they are letters. ("œ" and "Œ" share their
// bytes with "ś" and "Ś" and are French; "ť", "Ť" and "Ź" share theirs with common kanji lead
// bytes of Shift-JIS: so they say nothing.)
bool isCentralLetter(unsigned char c)
{
    switch (c) {
    case 0xA3:
    case 0xA5:
    case 0xAF:
    case 0xB3:
    case 0xB9:
    case 0xBC:
    case 0xBE:
    case 0xBF:
        return true;
    default:
        return false;
    }
}

// Read as Shift-JIS: kana, and Western letters that pair into two-byte characters.
void addShiftJisSigns(std::string_view text, TextSigns& signs)
{
    bool afterAsciiLetter = false;
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = CharacterLength(text, i, CodePage::ShiftJis);
        const auto c = static_cast<unsigned char>(text[i]);
        if (length == 2 && isKana(c, static_cast<unsigned char>(text[i + 1]))) {
            ++signs.kana;
        }
        // "Amélie" read as Shift-JIS is "Am", the pair "él", "ie": a run of pairs whose trail
        // bytes are Latin letters, with a Latin letter on both sides. Japanese text hardly ever
        // does that (hiragana trail bytes are never letters).
        if (length == 2 && afterAsciiLetter) {
            size_t end = i;
            while (CharacterLength(text, end, CodePage::ShiftJis) == 2 &&
                   isAsciiLetter(static_cast<unsigned char>(text[end + 1]))) {
                end += 2;
            }
            if (end > i && end < text.size() && isAsciiLetter(static_cast<unsigned char>(text[end]))) {
                ++signs.latinRuns;
            }
        }
        afterAsciiLetter = length == 1 && isAsciiLetter(c);
        i += length;
    }
}

// Byte by byte, as the single-byte code pages read it.
void addByteSigns(std::string_view text, TextSigns& signs)
{
    for (size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        signs.asciiLetters += isAsciiLetter(c) ? 1 : 0;
        signs.upperHalf += c >= 0xC0 && c <= 0xDF ? 1 : 0;
        signs.lowerHalf += c >= 0xE0 ? 1 : 0;
        if (k > 0 && isCentralLetter(c)) {
            const auto before = static_cast<unsigned char>(text[k - 1]);
            signs.centralLetters += isAsciiLetter(before) ? 1 : 0;
        }
    }
}

// As the two-byte code pages other than Shift-JIS walk it (lead bytes 0x81-0xFE).
void addTwoByteSigns(std::string_view text, TextSigns& signs)
{
    for (size_t k = 0; k + 1 < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]), trail = static_cast<unsigned char>(text[k + 1]);
        if (!IsLeadByte(lead, CodePage::Korean)) {
            ++k;
            continue;
        }
        ++signs.pairs;
        signs.hangul += lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE ? 1 : 0;
        signs.lowTrails += trail >= 0x40 && trail <= 0x7E ? 1 : 0;
        k += 2;
    }
}

// Cyrillic text in 1251 is almost all bytes 0xC0-0xFF, most of them small letters (0xE0-0xFF);
// Western text has far more plain letters than accented ones, and the half-width katakana of
// Shift-JIS or the two-byte code pages spread over 0xA1-0xFE without favouring the small letters.
bool looksCyrillic(const TextSigns& signs)
{
    const int high = signs.upperHalf + signs.lowerHalf;
    return high > 2 * signs.asciiLetters && signs.lowerHalf >= 2 * signs.upperHalf;
}

// The two-byte code pages, for text that is no Shift-JIS. Korean text is nearly all Hangul, which
// Western text never pairs into (two high bytes in a row); Chinese text must be mostly two-byte
// characters, Big5 told from GBK by the trail bytes below 0x80 that only Big5 uses.
std::optional<CodePage> guessTwoByte(const TextSigns& signs, const std::function<bool(CodePage)>& allValid)
{
    if (signs.hangul >= 2 && 10 * signs.hangul >= 8 * signs.pairs && allValid(CodePage::Korean)) {
        return CodePage::Korean;
    }
    if (signs.pairs < 2 || 4 * signs.pairs < signs.asciiLetters) {
        return std::nullopt;
    }
    if (10 * signs.lowTrails >= signs.pairs && allValid(CodePage::TraditionalChinese)) {
        return CodePage::TraditionalChinese;
    }
    for (CodePage page : {CodePage::SimplifiedChinese, CodePage::TraditionalChinese}) {
        if (allValid(page)) {
            return page;
        }
    }
    return std::nullopt;
}

} // namespace

CodePage GuessCodePage(const std::vector<std::string>& texts)
{
    TextSigns signs;
    for (const std::string& text : texts) {
        addShiftJisSigns(text, signs);
        addByteSigns(text, signs);
        addTwoByteSigns(text, signs);
    }
    std::function<bool(CodePage)> allValid = [&](CodePage page) {
        return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) { return IsValidIn(text, page); });
    };
    if (signs.kana > 0) {
        return CodePage::ShiftJis;
    }
    if (looksCyrillic(signs) && allValid(CodePage::Windows1251)) {
        return CodePage::Windows1251;
    }
    const bool shiftJis = allValid(CodePage::ShiftJis);
    // Half-width katakana pair up like two-byte characters, but a Japanese game's text is valid
    // Shift-JIS, which Korean and Chinese text of any length hardly ever is.
    if (!shiftJis) {
        if (std::optional<CodePage> page = guessTwoByte(signs, allValid)) {
            return *page;
        }
    }
    if (signs.centralLetters > 0 && allValid(CodePage::Windows1250)) {
        return CodePage::Windows1250;
    }
    if (signs.latinRuns == 0 && shiftJis) {
        return CodePage::ShiftJis;
    }
    for (CodePage page : {CodePage::Windows1252, CodePage::Windows1250}) {
        if (allValid(page)) {
            return page;
        }
    }
    return CodePage::ShiftJis;
}
