#pragma once

#include <ctime>
#include <string>

class TVelinBoard;

// Writes the board as an 8-bit RGB PNG; raises EFOpenError when the file cannot be written.
void WriteBoardPng(const TVelinBoard& board, const std::string& path);

// The screenshot key: the board as a PNG in the folder (made when missing), named after the game
// folder and the local time, e.g. "demo 2026-12-18 19-40-12.png" (" 2", " 3" … added when two
// fall in one second). Returns the path written; raises EFOpenError when it cannot be written.
std::string SaveScreenshot(const TVelinBoard& board, const std::string& folder, const std::string& gameName,
                           std::time_t when);
