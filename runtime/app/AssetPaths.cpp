/*
 * Stateless helpers that finish a path with its delimiter, pick the system and user folders,
 * recognise a RIFF file and check small values.
 */
#include "runtime/app/AssetPaths.h"

#include "runtime/platform/UserFolders.h"

#include <cstring>
#include <fstream>

std::string IncludeDelimiter(std::string_view path)
{
    std::string result(path);
    // An empty path becomes "/"; testing for it first also keeps back() off an empty string.
    if (result.empty() || result.back() != '/') {
        result += '/';
    }
    return result;
}

std::string TempFolder()
{
    return systemTempFolder();
}

std::string DocumentsFolder()
{
    std::string documents = userDocumentsFolder();
    return documents.empty() ? userDesktopFolder() : documents;
}

bool IsRiffFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // The read fails for an unopened file as well as for one under four bytes.
    if (!in.read(magic, sizeof magic)) {
        return false;
    }
    return std::memcmp(magic, "RIFF", 4) == 0;
}

int Clamp(int value, int low, int high)
{
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

bool IsLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
