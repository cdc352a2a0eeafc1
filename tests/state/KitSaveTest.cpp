// norvale-kit dump and resave of save files and of bare state records.
#include <gtest/gtest.h>

#include "runtime/state/LGD_System.h"
#include "tests/state/StateTestSupport.h"
#include "tests/support/RunProgram.h"

using statetest::SaveRig;

namespace {

// The arguments are taken by value because the program's path is inserted in front of them. The
// program is run from the build folder, so it has to be built before these tests run.
testsupport::ProgramResult kit(std::vector<std::string> args)
{
    args.insert(args.begin(), std::string(NORVALE_BINARY_DIR) + "/bin/norvale-kit");
    return testsupport::runProgram(args);
}

// The rig's game written out as files, with one saved game in it.
struct KitRig : SaveRig {
    // The bytes of slot 1 as they are on disk, the reference that resaved files are compared with.
    std::vector<uint8_t> save;

    KitRig()
    {
        // The tool is a separate process and sees only files, so the database and the map tree
        // held in memory have to be written beside the save.
        database->SaveToFile(folder.file(TLcfDataBase::kFileName));
        tree.SaveToFile(folder.file(TLcfMapTree::kFileName));
        // The value 1234 and the name "Rest" are marks that the dump test looks for in the tool's
        // output.
        data->System().SetVariable(4, 1234);
        data->System().MusicOverride[TLcfSystem::InnMusic].Name = "Rest";
        data->SaveGame(1);
        save = testsupport::readFileBytes(folder.file("Save01.lsd"));
    }
};

} // namespace

TEST(KitSave, ResaveGivesTheSaveFileBackByteForByte)
{
    KitRig rig;
    testsupport::TempFolder out("norvale-kit-save");
    // The game folder defaults to the save's own folder.
    testsupport::ProgramResult r = kit({"resave", rig.folder.file("Save01.lsd"), out.file("a.lsd")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::readFileBytes(out.file("a.lsd")), rig.save);
    // Elsewhere the save needs --game.
    testsupport::writeFileBytes(out.file("copy.lsd"), rig.save);
    // The copy lies in a folder without a database, so the default lookup fails and the error
    // names the file it wanted.
    r = kit({"resave", out.file("copy.lsd"), out.file("b.lsd")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("NORVALE_RT.ldb"), std::string::npos) << r.err;
    r = kit({"resave", "--game", rig.folder.path().string(), out.file("copy.lsd"), out.file("b.lsd")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::readFileBytes(out.file("b.lsd")), rig.save);
}

TEST(KitSave, DumpShowsTheChunksByName)
{
    KitRig rig;
    const testsupport::ProgramResult r = kit({"dump", rig.folder.file("Save01.lsd")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* text : {"\"kind\": \"save file\"", "\"header\"", "\"system\"", "\"partyInfo\"", "\"commonEvents\"",
                             "\"innMusic\"", "\"Rest\"", "1234"}) {
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
}

TEST(KitSave, ADamagedSaveIsReportedNotResaved)
{
    KitRig rig;
    testsupport::TempFolder out("norvale-kit-save");
    // Three bytes off the end leave the last chunk either cut or gone, and both count as a read
    // error. The file stays in the rig's folder, so a missing database cannot be the cause of the
    // failure.
    std::vector<uint8_t> cut(rig.save.begin(), rig.save.end() - 3);
    testsupport::writeFileBytes(rig.folder.file("Save02.lsd"), cut);
    const testsupport::ProgramResult r = kit({"resave", rig.folder.file("Save02.lsd"), out.file("c.lsd")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(std::string(kReadErrorMessage)), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out.file("c.lsd")));
}

TEST(KitSave, ResaveClassReadsAndWritesABareRecord)
{
    testsupport::TempFolder out("norvale-kit-class");
    // A system record with a frame counter of 300, switch 2 on, and an unknown chunk 1200 that a
    // save drops.
    const std::vector<uint8_t> record = {11, 2, 0x82, 0x2C, 31, 1, 2, 32, 2, 0, 1, 0x89, 0x30, 1, 5, 0};
    // Numbers take seven bits per byte, high part first, with the top bit set on all but the last:
    // 0x82 0x2C is 2 * 128 + 44 = 300, and 0x89 0x30 is 9 * 128 + 48 = 1200. Each chunk is id,
    // length, payload, and the final 0 ends the record.
    testsupport::writeFileBytes(out.file("system.bin"), record);
    testsupport::ProgramResult r =
        kit({"resave", "--class", "TLcfgSystem", out.file("system.bin"), out.file("system2.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    TLcfgSystem expected;
    statetest::load(expected, record);
    // The reference is the same record loaded and saved in this process, not the input bytes,
    // because chunk 1200 does not survive a save.
    EXPECT_EQ(testsupport::readFileBytes(out.file("system2.bin")), statetest::saved(expected));
    EXPECT_EQ(expected.FrameCounter, 300);
    EXPECT_EQ(expected.GetSwitch(2), 1);

    // An unknown class name fails, and the error text mentions a class that does exist.
    r = kit({"resave", "--class", "TLcfgNothing", out.file("system.bin"), out.file("x.bin")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("TLcfgPartyInfo"), std::string::npos) << r.err;
}
