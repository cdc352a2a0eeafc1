#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The code page a game's text is written in. Games made for the original are Shift-JIS; games
// made in, or translated into, other languages carry the Windows code page of their language.
// Text stays in its own bytes everywhere (saves keep them as they were); only character walking
// and the edges (glyphs, titles, message boxes) need the code page.
enum class CodePage {
    ShiftJis,           // 932
    Windows1252,        // Western European
    Windows1250,        // Central European
    Windows1251,        // Cyrillic
    Korean,             // 949, EUC-KR with the unified Hangul extension
    SimplifiedChinese,  // 936, GBK
    TraditionalChinese, // 950, Big5
};

// A setting's value: the number ("932", "1252", "949" …) or a usual name ("Shift-JIS", "SJIS",
// "Windows-1252", "CP1251", "EUC-KR", "GBK", "Big5" …), in any case.
std::optional<CodePage> ParseCodePage(std::string_view name);
// As messages name it: "Shift-JIS", "Windows-1252" …
const char* CodePageName(CodePage page);

// Whether the byte begins a two-byte character (never in the single-byte code pages).
bool IsLeadByte(unsigned char byte, CodePage page);
// The bytes of the character at the start of text: 2 for a lead byte with a byte after it, else 1
// (0 for empty text).
int CharacterLength(std::string_view text, CodePage page);
// The text in UTF-8; bytes that do not convert become U+FFFD.
std::string ToUtf8(std::string_view text, CodePage page);
// Whether every byte sequence of the text is a character of the code page.
bool IsValidIn(std::string_view text, CodePage page);

// The code page of a game whose setting names none, from its text: Shift-JIS while all of it is
// valid Shift-JIS (every game made for the original) or any of it holds kana, else Windows-1252
// when it is valid there
// (the accented letters of Western languages make Shift-JIS fail), else Shift-JIS still. The other
// code pages cannot be told apart from each other reliably by their bytes: they need the setting.
CodePage GuessCodePage(const std::vector<std::string>& texts);

// The code page of the game being played (Shift-JIS until the game says otherwise): text drawing
// walks characters by it and the glyphs are looked up through it.
CodePage GameCodePage();
void SetGameCodePage(CodePage page);
