/*
 * Exercises whole-file reads and writes in a temporary folder. A write replaces the old contents,
 * clears abandoned temporaries of the same target, and on failure leaves the folder as it was.
 * Temporaries carry the target's name, .tmp and a process id, so the tests choose ids of a
 * finished and of a running process.
 */
#include "runtime/platform/FileBytes.h"

#include "runtime/platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The old contents are longer than the new, so a write that failed to shorten the file would show.
const std::vector<uint8_t> kOld{1, 2, 3};
const std::vector<uint8_t> kNew{9, 8};

TEST(FileBytes, WriteReplacesTheFileAndLeavesNothingBeside)
{
    testsupport::TempFolder folder;
    const std::string path = folder.file("Save01.lsd");
    WriteWholeFile(path, kOld);
    WriteWholeFile(path, kNew);
    EXPECT_EQ(ReadWholeFile(path), kNew);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(FileBytes, AWriteRemovesOnlyTheTemporariesOfTheSameFileWhoseWriterIsGone)
{
    testsupport::TempFolder folder;
    // The child exits at once and is reaped, which leaves an id with no process behind it.
    // Unreaped, it would remain as a zombie and its id would still exist.
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "Save01.lsd.tmp" + std::to_string(gone);
    // Process 1 always runs: its temporary is another writer's, in use.
    const std::vector<std::string> kept = {"Save01.lsd.tmp1", "Save01.lsd.tmp", "Save01.lsd.tmpx" + std::to_string(gone),
                                           "Save02.lsd.tmp" + std::to_string(gone), "Save01.lsd.bak"};
    for (const std::string& name : kept) {
        WriteWholeFile(folder.file(name), kOld);
    }
    // Created after the loop's writes, so its removal can only come from the write below.
    std::filesystem::copy_file(folder.file("Save01.lsd.bak"), folder.file(stale));

    WriteWholeFile(folder.file("Save01.lsd"), kNew);
    EXPECT_EQ(ReadWholeFile(folder.file("Save01.lsd")), kNew);
    EXPECT_FALSE(std::filesystem::exists(folder.file(stale)));
    for (const std::string& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(folder.file(name))) << name;
    }
}

TEST(FileBytes, FailedWriteKeepsWhatWasThere)
{
    testsupport::TempFolder folder;
    // A folder in the target's place cannot be replaced by a file: the write fails as a whole.
    const std::string path = folder.file("Map0001.lmu");
    std::filesystem::create_directory(path);
    WriteWholeFile(folder.file("keep"), kOld);
    EXPECT_THROW(WriteWholeFile(path, kNew), EFOpenError);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // The folder and "keep" make 2; a temporary left by the failed write would make 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    EXPECT_THROW(WriteWholeFile(folder.file("missing/x"), kNew), EFOpenError);
}

TEST(FileBytes, MissingFileRaisesTheOpenErrorWithThePath)
{
    try {
        ReadWholeFile("/nonexistent/NORVALE_RT.ldb");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル /nonexistent/NORVALE_RT.ldb は開けません");
    }
}

} // namespace
