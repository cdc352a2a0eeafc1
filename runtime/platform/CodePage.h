#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The code page of the game being played (Shift-JIS until the game says otherwise): every walk
// over game text steps by it and the glyphs are looked up through it.
CodePage GameCodePage();
void SetGameCodePage(CodePage page);

// Whether the byte begins a two-byte character (never in the single-byte code pages).
bool IsLeadByte(unsigned char byte, CodePage page);
// The bytes of the character that starts at text[position]: 2 for a lead byte with a byte after
// it, else 1 (0 at or past the end). Every walk over game text (drawing, the message window's
// codes, cutting, file names) steps with this, so that a trail byte is never taken for a
// character or a code of its own.
size_t CharacterLength(std::string_view text, size_t position, CodePage page = GameCodePage());
// The text in UTF-8; bytes that do not convert become U+FFFD.
std::string ToUtf8(std::string_view text, CodePage page);
// UTF-8 text in the code page; characters it lacks become "?".
std::string FromUtf8(std::string_view utf8, CodePage page);
// Whether every byte sequence of the text is a character of the code page.
bool IsValidIn(std::string_view text, CodePage page);
