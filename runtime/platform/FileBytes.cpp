#include "runtime/platform/FileBytes.h"

#include "runtime/platform/Exception.h"

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

std::string withPath(const char* format, const std::string& path)
{
    std::string message = format;
    message.replace(message.find("%s"), 2, path);
    return message;
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        throw EFOpenError(withPath("ファイル %s は開けません", path));
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get())) {
        throw EFOpenError(withPath("ファイル %s は開けません", path));
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes)
{
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    bool written = false;
    {
        std::unique_ptr<FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
        written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                  std::fflush(file.get()) == 0 && ::fsync(::fileno(file.get())) == 0;
        if (file && std::fclose(file.release()) != 0) {
            written = false;
        }
    }
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw EFOpenError(withPath("ファイル %s を作成できません", path));
    }
}
