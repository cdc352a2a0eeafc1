#pragma once

#include <string>
#include <string_view>

// Small path and value helpers shared by the runtime. The path delimiter is "/".

// The path unchanged when it ends with "/", else the path + "/".
std::string IncludeDelimiter(std::string_view path);
// The system's temporary folder, with a trailing delimiter.
std::string TempFolder();
// The user's documents folder, with a trailing delimiter; the desktop folder when there is none.
std::string DocumentsFolder();
// True when the file starts with the four bytes "RIFF"; false when shorter, different or unreadable.
bool IsRiffFile(const std::string& path);

// low when value < low, else high when value > high, else value.
int Clamp(int value, int low, int high);
// True for the single-byte letters "A"-"Z" and "a"-"z".
bool IsLetter(unsigned char c);
