#include "runtime/scenes/LS_NameGrid.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace namegrid {
namespace {

// The kana grid by rows; "." marks an empty cell, "<...>" an entry of its own.
constexpr std::array<const char*, kRows* 2> kKana = {
    "あいうえおがぎぐげご",       "かきくけこざじずぜぞ",       "さしすせそだぢづでど", "たちつてとばびぶべぼ",
    "なにぬねのぱぴぷぺぽ",       "はひふへほぁぃぅぇぉ",       "まみむめもっゃゅょゎ", "やゆよわんー～・＝☆",
    "らりるれろヴ<カナ>.<決定>.", "アイウエオガギグゲゴ",       "カキクケコザジズゼゾ", "サシスセソダヂヅデド",
    "タチツテトバビブベボ",       "ナニヌネノパピプペポ",       "ハヒフヘホァィゥェォ", "マミムメモッャュョヮ",
    "ヤユヨワンー～・＝☆",        "ラリルレロヴ<かな>.<決定>.",
};

// The letters of a code page other than Shift-JIS, in UTF-8: the first page's and the second's,
// cell for cell (a letter without a capital, as ß, stands on both), then the marks that fill
// the page after the digits, and the page switch's label on each page (it names the other).
struct Letters {
    const char* pages[2];
    const char* marks;
    const char* switches[2];
};

constexpr Letters kWestern = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØŒŠÞÙÚÛÜÝŸŽß",
     "abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøœšþùúûüýÿžß"},
    "-'.!?&+=~*/#():",
    {"<abc>", "<ABC>"},
};
constexpr Letters kCentral = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZÁÂĂÄĄĆÇČĎĐÉĘËĚÍÎĹĽŁŃŇÓÔŐÖŔŘŚŠŞŢŤÚŮŰÜÝŹŻŽß",
     "abcdefghijklmnopqrstuvwxyzáâăäąćçčďđéęëěíîĺľłńňóôőöŕřśšşţťúůűüýźżžß"},
    "-'.!?&+=~",
    {"<abc>", "<ABC>"},
};
// Cyrillic, then the Latin letters, which names in these games use too.
constexpr Letters kCyrillic = {
    {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЄЅІЇЈЉЊЋЌЎЏҐABCDEFGHIJKLMNOPQRSTUVWXYZ",
     "абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓєѕіїјљњћќўџґabcdefghijklmnopqrstuvwxyz"},
    "-'.",
    {"<абв>", "<АБВ>"},
};
// Both cases on a page; the second page is the first in full width. Every mark here has a
// full-width form in all three code pages.
constexpr Letters kLatinForTwoBytes = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", nullptr},
    "-.,!?&+=~*/#():;%@$_{}|>",
    {"<ＡＢ>", "<AB>"},
};

constexpr const char* kDigits = "0123456789";
constexpr const char* kFinish = "<OK>";

// Splits UTF-8 text into its characters.
std::vector<std::string> characters(std::string_view utf8)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t end = i + 1;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            ++end;
        }
        out.emplace_back(utf8.substr(i, end - i));
        i = end;
    }
    return out;
}

// The full-width form of a printable ASCII character (U+FF01 onwards).
std::string fullWidth(const std::string& cell)
{
    if (cell.size() != 1 || cell[0] <= ' ' || cell[0] > '~') {
        return cell;
    }
    const unsigned code = 0xFEE0u + static_cast<unsigned char>(cell[0]);
    return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code & 0x3F))};
}

// Splits a kana row into its ten cells: a character, a bracketed entry, or an empty cell.
void addKanaRow(const std::string& row, std::vector<std::string>& cells)
{
    const size_t first = cells.size();
    for (size_t i = 0; i < row.size();) {
        size_t end = i + 1;
        if (row[i] == '<') {
            end = row.find('>', i) + 1;
        } else if (row[i] != '.') {
            end = i + 2;
        }
        cells.push_back(row[i] == '.' ? std::string() : row.substr(i, end - i));
        i = end;
    }
    cells.resize(first + kColumns);
}

std::array<std::vector<std::string>, 2> kanaPages()
{
    std::array<std::vector<std::string>, 2> pages;
    for (size_t p = 0; p < 2; ++p) {
        for (size_t r = 0; r < kRows; ++r) {
            addKanaRow(FromUtf8(kKana[p * kRows + r], CodePage::ShiftJis), pages[p]);
        }
    }
    return pages;
}

// The cells of a page in UTF-8: letters, digits and marks up to the last row's entries.
std::vector<std::string> utf8Page(const Letters& letters, int page)
{
    std::vector<std::string> cells;
    if (letters.pages[1] == nullptr) {
        cells = characters(std::string(letters.pages[0]) + kDigits + letters.marks);
        if (page == 1) {
            for (std::string& cell : cells) {
                cell = fullWidth(cell);
            }
        }
    } else {
        cells = characters(std::string(letters.pages[page]) + kDigits + letters.marks);
    }
    cells.resize(kPageCell);
    cells.insert(cells.end(), {letters.switches[page], "", kFinish, ""});
    return cells;
}

// The page in the code page's bytes, converted as one text: the cells are joined by line feeds,
// which every one of these code pages keeps as the single byte it is.
std::vector<std::string> encodedPage(const Letters& letters, int page, CodePage code)
{
    std::string joined;
    for (const std::string& cell : utf8Page(letters, page)) {
        joined += cell + '\n';
    }
    const std::string encoded = FromUtf8(joined, code);
    std::vector<std::string> cells;
    for (size_t start = 0, end; (end = encoded.find('\n', start)) != std::string::npos; start = end + 1) {
        cells.push_back(encoded.substr(start, end - start));
    }
    cells.resize(kCells);
    return cells;
}

const Letters& lettersOf(CodePage code)
{
    switch (code) {
    case CodePage::Windows1250:
        return kCentral;
    case CodePage::Windows1251:
        return kCyrillic;
    case CodePage::Korean:
    case CodePage::SimplifiedChinese:
    case CodePage::TraditionalChinese:
        return kLatinForTwoBytes;
    default:
        return kWestern;
    }
}

// Every code page, in the order the enumeration declares them.
constexpr CodePage kCodePages[] = {CodePage::ShiftJis,          CodePage::Windows1252, CodePage::Windows1250,
                                   CodePage::Windows1251,       CodePage::Korean,      CodePage::SimplifiedChinese,
                                   CodePage::TraditionalChinese};

} // namespace

const std::vector<std::string>& Page(CodePage code, int page)
{
    static const auto pages = [] {
        std::array<std::array<std::vector<std::string>, 2>, std::size(kCodePages)> made;
        for (CodePage each : kCodePages) {
            auto& both = made[static_cast<size_t>(each)];
            if (each == CodePage::ShiftJis) {
                both = kanaPages();
                continue;
            }
            for (int p = 0; p < 2; ++p) {
                both[static_cast<size_t>(p)] = encodedPage(lettersOf(each), p, each);
            }
        }
        return made;
    }();
    return pages[static_cast<size_t>(code) % pages.size()][static_cast<size_t>(page & 1)];
}

} // namespace namegrid
