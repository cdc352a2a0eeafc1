#pragma once

#include <string>
#include <string_view>

// A plain OK message box. The text always goes to standard error as one line first; the
// handler (the SDL box in a real session, none when headless) then shows it to the player.
using MessageBoxHandler = void (*)(const std::string& captionUtf8, const std::string& textUtf8);

void setMessageBoxHandler(MessageBoxHandler handler);
void ShowMessageBox(std::string_view caption, std::string_view text);

// Message texts and window titles mix the system's own UTF-8 with game text (a file name, an
// item name, the game's title) in the game's code page; this turns such a text into UTF-8,
// keeping valid UTF-8 sequences and reading the rest in the game's code page.
std::string messageTextToUtf8(std::string_view mixed);
