#include "runtime/platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string withDelimiter(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string xdgFolder(const char* variable, const char* fallbackName)
{
    if (const char* value = std::getenv(variable); value != nullptr && value[0] != '\0') {
        return withDelimiter(value);
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return withDelimiter(std::string(home) + "/" + fallbackName);
    }
    return "";
}

} // namespace

std::string userDocumentsFolder()
{
    return xdgFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string userDesktopFolder()
{
    return xdgFolder("XDG_DESKTOP_DIR", "Desktop");
}

std::string systemTempFolder()
{
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp/") : withDelimiter(temp.string());
}
