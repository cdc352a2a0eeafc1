#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Runs the built norvale-kit with the given (already quoted) arguments, its output into a file;
// returns the shell's status (0 for success).
inline int RunKit(const std::string& arguments, const std::string& output = "/dev/null")
{
    const std::string kit = std::string(NORVALE_BINARY_DIR) + "/bin/norvale-kit";
    const std::string command = "'" + kit + "' " + arguments + " > '" + output + "' 2>&1";
    return std::system(command.c_str());
}

// A whole file as bytes in a string (empty when missing).
inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
