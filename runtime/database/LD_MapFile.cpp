/*
 * Moves whole data files between disk and memory and checks the text they begin with. A FilePtr
 * owns the handle, so it is closed even when an error is thrown, and a failed open, read or write
 * ends in the same EFOpenError. ReadMagic consumes its text from the stream, so it has to come
 * before the record is read.
 */
#include "runtime/database/LD_MapFile.h"

#include <cstdio>
#include <memory>

#include "runtime/platform/Exception.h"

namespace {

[[noreturn]] void raiseOpenError(const std::string& path)
{
    throw EFOpenError("ファイル " + path + " は開けません");
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::vector<uint8_t> ReadDataFile(const std::string& path)
{
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        raiseOpenError(path);
    }
    // Read in pieces rather than trusting a size asked in advance (a device or pipe has none).
    std::vector<uint8_t> bytes;
    uint8_t buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (std::ferror(file.get())) {
        raiseOpenError(path);
    }
    return bytes;
}

void WriteDataFile(const std::string& path, std::span<const uint8_t> bytes)
{
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        raiseOpenError(path);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        raiseOpenError(path);
    }
    // Buffered bytes may reach the disk only at the close, so its result counts as part of the
    // write. The release keeps FilePtr from closing the file twice.
    if (std::fclose(file.release()) != 0) {
        raiseOpenError(path);
    }
}

void ReadMagic(TCatalogReader& stream, std::string_view magic)
{
    if (ReadString(stream) != magic) {
        RaiseReadError();
    }
}
