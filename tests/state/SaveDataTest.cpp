/*
 * Checks how a game's state is written to a save file and read back, in memory and through slot
 * files. Two helpers build files from raw chunks, so tests can reorder, leave out or damage chunks
 * that a normal save would write properly. The failure tests take an image of the state, expect
 * EReadError from the load and compare the image again, since a failed load must change nothing.
 * The rest covers slot names and paths, the header-only read, the save time and the start of a new
 * game.
 */
#include "runtime/state/SaveData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/database/LD_MapTree.h"
#include "runtime/platform/Exception.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveDataHeader.h"
#include "tests/state/StateTestSupport.h"

using statetest::GameRig;
using statetest::SaveRig;

namespace {

// A save file from its chunks: magic, then (id, length, payload) for each.
std::vector<uint8_t> saveFile(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& chunks)
{
    TCatalogWriter out;
    WriteString(out, TLcfgSaveData::kMagic);
    // The chunks go out as given, with no sorting and no check for repeated or unknown ids, which
    // lets tests build irregular files. Nothing follows the last one, as the format has no end
    // marker.
    for (const auto& [id, payload] : chunks) {
        WriteNumber(out, id);
        WriteNumber(out, static_cast<uint32_t>(payload.size()));
        out.WriteBytes(payload);
    }
    return out.Take();
}

// The chunks given, then for each of 100-114 they lack the object's chunk as the save data
// holds it now (a loadable file needs all fifteen), from 114 down.
std::vector<uint8_t> completeFile(TLcfgSaveData& data, std::vector<std::pair<uint32_t, std::vector<uint8_t>>> chunks)
{
    // An id already in the list is left alone, so a test's own chunk stands in for the one from
    // the save data. The filled-in chunks run downwards, so these files also test loading out of
    // order.
    for (uint32_t id = 114; id >= 100; --id) {
        bool present = false;
        for (const auto& chunk : chunks) {
            present = present || chunk.first == id;
        }
        if (!present) {
            chunks.push_back({id, statetest::saved(*data.ChunkObject(static_cast<int32_t>(id)))});
        }
    }
    return saveFile(chunks);
}

} // namespace

TEST(SaveData, SlotFileNamesHaveTwoDigits)
{
    struct Case {
        int slot;
        const char* name;
    };
    for (const Case c :
         {Case{1, "Save01.lsd"}, Case{3, "Save03.lsd"}, Case{12, "Save12.lsd"}, Case{15, "Save15.lsd"}}) {
        EXPECT_EQ(TLcfgSaveData::SlotFileName(c.slot), c.name);
    }
}

TEST(SaveData, SlotPathsAreInTheGameFolderOrBesideTheDocumentsWhenItIsReadOnly)
{
    GameRig rig;
    // The name is appended directly, so GameFolder has to end with its separator.
    EXPECT_EQ(TLcfgSaveData::SlotPath(3), GameFolder + "Save03.lsd");
    // A file of another case is the same slot.
    testsupport::writeFileText(rig.folder.file("save04.LSD"), "x");
    // The finder keeps a listing of the folder. The file was written without its knowledge, so the
    // listing has to be dropped before the lookup.
    FileFinder::Shared().clear();
    EXPECT_EQ(TLcfgSaveData::SlotPath(4), GameFolder + "save04.LSD");

    testsupport::TempFolder documents("norvale-documents");
    const char* old = std::getenv("XDG_DOCUMENTS_DIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string oldValue = old != nullptr ? old : "";
    setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1);
    // ExeReadOnly is global. It is set for this one call and put back, like the environment
    // variable, before anything is checked, so that later tests find both as they were.
    ExeReadOnly = true;
    const std::string path = TLcfgSaveData::SlotPath(12);
    ExeReadOnly = false;
    if (old != nullptr) {
        setenv("XDG_DOCUMENTS_DIR", oldValue.c_str(), 1);
    } else {
        unsetenv("XDG_DOCUMENTS_DIR");
    }
    EXPECT_EQ(path, documents.path().string() + "/" + GameFolderName + "/Save12.lsd");
    // Asking for the path also creates the game's folder, since the documents folder started out
    // empty.
    EXPECT_TRUE(std::filesystem::is_directory(documents.path() / GameFolderName));
}

TEST(SaveData, ANewGameSavesLoadsAndSavesAgainToTheSameBytes)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    data.System().SetSwitch(7, 1);
    data.System().SetVariable(3, 12345);
    data.System().FrameCounter = 999;
    const std::vector<uint8_t> first = data.SaveToMemory();

    // The bytes go into a second save data object, so the values found there can only have come
    // from the file.
    auto other = rig.Another();
    other->LoadFromMemory(first);
    EXPECT_EQ(other->System().GetSwitch(7), 1);
    EXPECT_EQ(other->System().GetVariable(3), 12345);
    EXPECT_EQ(other->WriteImage(), first);
}

TEST(SaveData, ChunksLoadInAnyOrderAndUnknownOrOverlongOnesAreSkipped)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    TLcfgSystem source;
    source.SetVariable(2, 77);
    std::vector<uint8_t> system = statetest::saved(source);
    system.push_back(0xEE); // a tail the reader does not consume
    // Chunks 114 down to 102 follow these three.
    const std::vector<uint8_t> file =
        completeFile(data, {{115, {1, 2, 3}}, {101, system}, {100, {11, 3, 'A', 'b', 'c', 0}}});
    // Chunk 115 is unknown and skipped whole. The stray 0xEE is passed over because the next chunk
    // is found by the stated length, not by where the record ended. In chunk 100, field 11 holds
    // the three letters of the name.
    data.LoadFromMemory(file);
    EXPECT_EQ(data.System().GetVariable(2), 77);
    EXPECT_EQ(data.Header().LeaderName, "Abc");
}

TEST(SaveData, EveryTruncationIsAReadErrorAndLeavesTheStateAsItWas)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    data.System().SetVariable(5, 55);
    const std::vector<uint8_t> file = data.SaveToMemory();
    // Memory now differs from the file (66 against 55, and switch 2 on), so a load that took over
    // even part of a cut file would show in the image.
    data.System().SetVariable(5, 66);
    data.System().SetSwitch(2, 1);
    const std::vector<uint8_t> before = data.WriteImage();
    for (size_t size = 0; size < file.size(); ++size) {
        const std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(data.LoadFromMemory(cut), EReadError) << "size " << size;
        // This one is an ASSERT because once the state has changed, each longer cut would be
        // compared with the wrong image.
        ASSERT_EQ(data.WriteImage(), before) << "size " << size;
    }
}

TEST(SaveData, ADamagedChunkInsideWholeFramingRestoresTheStateBeforeTheLoad)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    data.System().SetVariable(1, 42);
    const std::vector<uint8_t> before = data.WriteImage();
    // The system chunk's framing is whole, but its nested music record runs past its chunk.
    const std::vector<uint8_t> file = completeFile(data, {{101, {11, 1, 5, 75, 3, 1, 9, 'x', 0}}});
    // Inside chunk 101, field 11 sets the frame counter to 5, then field 75 holds three bytes
    // whose name claims nine characters with only one there. The error comes after the counter was
    // read, so the old state has to be put back.
    EXPECT_THROW(data.LoadFromMemory(file), EReadError);
    EXPECT_EQ(data.WriteImage(), before);
    EXPECT_EQ(data.System().GetVariable(1), 42);
}

TEST(SaveData, AFileWithoutTheMagicOrAChunkIsTheReadError)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    TCatalogWriter out;
    WriteString(out, "LcfMapUnit");
    EXPECT_THROW(data.LoadFromMemory(out.Vector()), EReadError);
    // All fifteen chunks but 107: a file cut between chunks (there is no end marker).
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> chunks;
    for (uint32_t id = 100; id <= 114; ++id) {
        if (id != 107) {
            chunks.push_back({id, statetest::saved(*data.ChunkObject(static_cast<int32_t>(id)))});
        }
    }
    EXPECT_THROW(data.LoadFromMemory(saveFile(chunks)), EReadError);
    // The single 0 is an empty record. Adding it makes the same list load, even with 107 after
    // 114, so its absence alone caused the error.
    chunks.push_back({107, {0}});
    EXPECT_NO_THROW(data.LoadFromMemory(saveFile(chunks)));
}

TEST(SaveData, SaveGameWritesTheSlotAndLoadGameAndLoadHeaderReadIt)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    // A slot without a file is an ordinary answer, false. LoadGame throws only when a file is
    // there but cannot be read, as at the end of this test.
    EXPECT_FALSE(data.LoadGame(2));
    EXPECT_FALSE(data.LoadHeader(2));
    // The finder's listing is refreshed by the save, so the new file is found at once.
    EXPECT_FALSE(FileFinder::Shared().find(GameFolder, {"Save02.lsd"}).has_value());
    data.System().SetVariable(9, 9);
    data.SaveGame(2);
    EXPECT_TRUE(FileFinder::Shared().find(GameFolder, {"Save02.lsd"}).has_value());
    const double saved = data.Header().SaveTime;
    // The time is in days, and day 40000 falls in 2009, so a clock set to a later date passes.
    EXPECT_GT(saved, 40000.0);

    auto owned = rig.Another();
    TLcfgSaveData& other = *owned;
    ASSERT_TRUE(other.LoadHeader(2));
    EXPECT_EQ(other.Header().SaveTime, saved);
    // Only the header was taken over; the variable arrives with LoadGame below.
    EXPECT_EQ(other.System().GetVariable(9), 0);
    ASSERT_TRUE(other.LoadGame(2));
    EXPECT_EQ(other.System().GetVariable(9), 9);

    // A damaged file lists as an empty slot and leaves the state alone.
    testsupport::writeFileText(rig.folder.file("Save02.lsd"), "garbage");
    EXPECT_FALSE(other.LoadHeader(2));
    // A failed header read also clears the header, so the time from the earlier load does not
    // linger in the slot's entry.
    EXPECT_EQ(other.Header().SaveTime, 0);
    EXPECT_EQ(other.System().GetVariable(9), 9);
    EXPECT_THROW(other.LoadGame(2), EReadError);
    EXPECT_EQ(other.System().GetVariable(9), 9);
}

TEST(SaveData, HeaderOnlyReadsNothingButTheHeaderEvenWhenOtherChunksComeFirst)
{
    SaveRig rig;
    TLcfgSaveData& data = *rig.data;
    TLcfgSystem source;
    source.SetVariable(1, 5);
    const std::vector<uint8_t> file =
        completeFile(data, {{101, statetest::saved(source)}, {100, {12, 1, 7, 0}}, {101, {1, 200, 0}}});
    // The header stands between two system chunks. The first would set variable 1 to 5, and the
    // second holds a length far beyond its end (200, 0 reads as 9216), so taking in either one
    // would show as a changed variable or an error.
    testsupport::writeFileBytes(rig.folder.file("Save01.lsd"), file);
    ASSERT_TRUE(data.LoadHeader(1));
    EXPECT_EQ(data.Header().LeaderLevel, 7);
    EXPECT_EQ(data.System().GetVariable(1), 0);
}

TEST(SaveData, TheSaveTimeCountsDaysFromTheEndOf1899)
{
    const char* old = std::getenv("TZ");
    const std::string oldValue = old != nullptr ? old : "";
    setenv("TZ", "UTC", 1);
    // The C library picks up a changed TZ at tzset, so it is called after the change and again
    // after the old value is back.
    tzset();
    EXPECT_DOUBLE_EQ(SaveTimeFromUnix(0), 25569.0);
    // One day and six hours are 1.25 days, added to the 25569 that stand for the start of 1970.
    EXPECT_DOUBLE_EQ(SaveTimeFromUnix(86400 + 6 * 3600), 25570.25);
    if (old != nullptr) {
        setenv("TZ", oldValue.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(SaveData, NewGameNeedsAStartMap)
{
    GameRig rig;
    TLcfgSaveData data;
    TLcfMapTree tree;
    // The save data holds only a pointer to the tree, so the start position filled in below is
    // seen by the second NewGame without setting it again.
    data.MapTree = &tree;
    try {
        data.NewGame();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "パーティーの初期位置が設定されていません。");
    }
    tree.StartPosition.PartyMap = 4;
    tree.StartPosition.PartyX = 6;
    tree.StartPosition.PartyY = 9;
    std::vector<int32_t> transfer;
    // NewGame passes the start place on through this callback, which records it for the check.
    data.NewGameTransfer = [&](int32_t map, int32_t x, int32_t y) { transfer = {map, x, y}; };
    // Switched on beforehand to show that a new game clears the old state.
    data.System().SetSwitch(1, 1);
    data.NewGame();
    EXPECT_EQ(transfer, (std::vector<int32_t>{4, 6, 9}));
    EXPECT_EQ(data.System().GetSwitch(1), 0);
}
