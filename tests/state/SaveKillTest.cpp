// A process writing saves in a loop is killed (SIGKILL) at random moments: every slot must then
// hold either the file it held before or a new complete one, never anything in between.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "tests/state/StateTestSupport.h"
#include "tests/support/RunProgram.h"

using statetest::SaveRig;

namespace {

constexpr const char* kLoopFolder = "NORVALE_SAVE_LOOP_DIR";
constexpr int kSlots = 3;

// What the writer puts into save number k: checked by the reader.
void fillSave(TLcfgSaveData& data, int32_t k)
{
    data.System().SetVariable(1, k);
    data.System().SetVariable(2, k * 7);
    // Enough state that a file takes a while to write.
    for (int32_t n = 1; n <= 2000; ++n) {
        data.System().SetVariable(100 + n, k + n);
    }
    data.PartyInfo().Gold = k % 999999;
}

std::string selfPath()
{
    char path[4096];
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return size > 0 ? std::string(path, static_cast<size_t>(size)) : std::string();
}

} // namespace

// The writer: run by the test below in a process of its own, it saves until it is killed.
TEST(SaveKill, WriterLoop)
{
    const char* folder = std::getenv(kLoopFolder);
    if (folder == nullptr) {
        GTEST_SKIP() << "the kill test runs this in a child process";
    }
    // The parent's game: database, tree and map are in the folder.
    SetGameFolder(folder);
    TLcfDataBase database;
    database.LoadFromFile(GameFolder + TLcfDataBase::kFileName);
    TLcfMapTree tree;
    tree.LoadFromFile(GameFolder + TLcfMapTree::kFileName);
    TLcfMap file;
    TLcfgSaveData data;
    data.ConnectWorld(file, tree, database);
    data.Party().MapId = 1;
    data.Map().LoadCurrentMap(true);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int32_t k = 1; std::chrono::steady_clock::now() < end; ++k) {
        fillSave(data, k);
        data.SaveGame(1 + k % kSlots);
    }
}

TEST(SaveKill, EverySlotIsTheOldOrANewCompleteFileAfterSIGKILL)
{
    SaveRig rig;
    rig.database->SaveToFile(rig.folder.file(TLcfDataBase::kFileName));
    rig.tree.SaveToFile(rig.folder.file(TLcfMapTree::kFileName));
    for (int slot = 1; slot <= kSlots; ++slot) {
        fillSave(*rig.data, 0);
        rig.data->SaveGame(slot);
    }
    std::mt19937 random(12345);
    int newFiles = 0;
    int interrupted = 0; // kills that left a temporary file: a write was under way
    for (int round = 0; round < 12; ++round) {
        testsupport::ProgramRun run;
        run.program = selfPath();
        run.args = {"--gtest_filter=SaveKill.WriterLoop"};
        run.env = {{kLoopFolder, rig.folder.path().string()}};
        testsupport::RunningProgram writer(run);
        ASSERT_TRUE(writer.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 400));
        writer.signal(SIGKILL);
        writer.waitMs(10000);
        ASSERT_EQ(writer.endSignal(), SIGKILL) << "round " << round;

        for (const auto& entry : std::filesystem::directory_iterator(rig.folder.path())) {
            if (entry.path().filename().string().find(".tmp") != std::string::npos) {
                ++interrupted;
                std::filesystem::remove(entry.path());
            }
        }
        FileFinder::Shared().clear();
        for (int slot = 1; slot <= kSlots; ++slot) {
            const std::vector<uint8_t> bytes =
                testsupport::readFileBytes(rig.folder.file(TLcfgSaveData::SlotFileName(slot)));
            auto reader = rig.Another();
            ASSERT_NO_THROW(reader->LoadFromMemory(bytes)) << "round " << round << " slot " << slot;
            const int32_t k = reader->System().GetVariable(1);
            EXPECT_EQ(reader->System().GetVariable(2), k * 7) << "round " << round << " slot " << slot;
            EXPECT_EQ(reader->System().GetVariable(2100), k + 2000) << "round " << round << " slot " << slot;
            EXPECT_EQ(reader->WriteImage(), bytes) << "round " << round << " slot " << slot;
            newFiles += k > 0 ? 1 : 0;
        }
    }
    // The writer did get to replace files.
    EXPECT_GT(newFiles, 0);
    RecordProperty("interruptedWrites", interrupted);
}
