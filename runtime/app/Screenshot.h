#pragma once

#include <string>

class TVelinBoard;

// Writes the board as an 8-bit RGB PNG; raises EFOpenError when the file cannot be written.
void WriteBoardPng(const TVelinBoard& board, const std::string& path);
