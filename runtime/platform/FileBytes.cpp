#include "runtime/platform/FileBytes.h"

#include "runtime/platform/Exception.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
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

constexpr const char* kTemporaryMark = ".tmp";

std::string temporaryOf(const std::string& path, pid_t pid)
{
    return path + kTemporaryMark + std::to_string(pid);
}

// The writer's process id in a temporary's file name ("NAME.tmpPID"), or 0 when the name is not
// a temporary of that file.
pid_t temporaryWriter(const std::string& fileName, const std::string& targetName)
{
    const std::string prefix = targetName + kTemporaryMark;
    if (fileName.size() <= prefix.size() || fileName.size() > prefix.size() + 9 ||
        fileName.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    pid_t pid = 0;
    for (size_t i = prefix.size(); i < fileName.size(); ++i) {
        if (fileName[i] < '0' || fileName[i] > '9') {
            return 0;
        }
        pid = pid * 10 + (fileName[i] - '0');
    }
    return pid;
}

// A writer killed between creating its temporary and the rename leaves the temporary behind;
// the next write of the same file removes those whose process is gone. A temporary of a
// process that still runs is another writer's, in use (a reused process id only keeps a stale
// one a while longer).
void removeStaleTemporaries(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string targetName = target.filename().string();
    std::error_code error;
    std::filesystem::directory_iterator entries(target.has_parent_path() ? target.parent_path() : ".", error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const pid_t pid = temporaryWriter(entries->path().filename().string(), targetName);
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

// Makes the rename itself durable: until the folder is synced a power cut can bring back the
// old directory entry. The file is already in place, and some file systems refuse to sync a
// folder, so a failure here is not the write's failure.
void syncFolderOf(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw EFOpenError(withPath("ファイル %s は開けません", path));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Read straight into the result, sized by the file with one byte to spare so that the end
    // shows without growing it; the size is only a guess (a file may change while it is read).
    struct stat info;
    const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
    std::vector<uint8_t> bytes(sized ? static_cast<size_t>(info.st_size) + 1 : 65536);
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw EFOpenError(withPath("ファイル %s は開けません", path));
        }
        if (got == 0) {
            break;
        }
        used += static_cast<size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes)
{
    removeStaleTemporaries(path);
    const std::string temporary = temporaryOf(path, ::getpid());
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
    syncFolderOf(path);
}
