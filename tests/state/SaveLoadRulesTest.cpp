// The load rules of a whole save file: the map's event states and the interpreters' frames are
// kept only when the map file is the one they were saved with, the common events only when the
// database is too, and actors the file lacks come from the database.
#include <gtest/gtest.h>

#include "runtime/battle/Player.h"
#include "runtime/platform/KeyState.h"
#include "runtime/script/ScriptGameServices.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Event.h"
#include "tests/state/StateTestSupport.h"

using statetest::SaveRig;

namespace {

// The game's own interpreter services for the rig's save data, while it lives.
struct GameServices {
    KeyState keys;
    GameScriptServices services;
    explicit GameServices(TLcfgSaveData& data) : services(data, keys) { SetScriptServices(&services); }
    ~GameServices() { SetScriptServices(nullptr); }
};

void changeRunningState(TLcfgSaveData& data)
{
    data.Map().Events.Get(2).X = 6;
    data.Scripter().WaitFrames = 30;
    data.CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames = 12;
}

} // namespace

TEST(SaveLoadRules, SavedWithTheSameFilesEverythingComesBack)
{
    SaveRig rig;
    GameServices game(*rig.data);
    changeRunningState(*rig.data);
    const std::vector<uint8_t> file = rig.data->SaveToMemory();
    rig.data->ResetAll();
    rig.data->LoadFromMemory(file);
    EXPECT_EQ(rig.data->Map().Events.Get(2).X, 6);
    EXPECT_EQ(rig.data->Scripter().WaitFrames, 30);
    EXPECT_EQ(rig.data->CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames, 12);
}

TEST(SaveLoadRules, AChangedMapFileDropsTheEventStatesAndTheInterpreter)
{
    SaveRig rig;
    GameServices game(*rig.data);
    changeRunningState(*rig.data);
    const std::vector<uint8_t> file = rig.data->SaveToMemory();
    // The editor saved the map again: its save count moved on.
    TLcfMap map;
    map.LoadFromFile(GameFolder + TLcfMap::FileName(1));
    map.SaveToFile(GameFolder + TLcfMap::FileName(1));
    rig.data->LoadFromMemory(file);
    EXPECT_EQ(rig.data->Map().Events.Count(), 2);
    EXPECT_EQ(rig.data->Map().Events.Get(2).X, 0);
    EXPECT_EQ(rig.data->Scripter().WaitFrames, 0);
    // Every interpreter compares the map file's count, the common events' own ones too.
    EXPECT_EQ(rig.data->CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames, 0);
    EXPECT_EQ(rig.data->CommonEvent().Count(), rig.database->CommonEvent.Count());
}

TEST(SaveLoadRules, AChangedDatabaseStartsTheCommonEventsAfresh)
{
    SaveRig rig;
    GameServices game(*rig.data);
    changeRunningState(*rig.data);
    const std::vector<uint8_t> file = rig.data->SaveToMemory();
    ++rig.database->System.SaveCount;
    rig.data->LoadFromMemory(file);
    EXPECT_EQ(rig.data->CommonEvent().Count(), rig.database->CommonEvent.Count());
    EXPECT_EQ(rig.data->CommonEvent().ByIndex(0).ParallelInterpreter.WaitFrames, 0);
    EXPECT_EQ(rig.data->Scripter().WaitFrames, 30);
}

TEST(SaveLoadRules, ActorsTheFileLacksComeFromTheDatabase)
{
    SaveRig rig;
    rig.data->Player().Get(2).Level = 9;
    const std::vector<uint8_t> file = rig.data->SaveToMemory();
    // The database gained two actors since.
    rig.database->Player.Item(5).Name = "Actor5";
    rig.database->Player.Item(6).Name = "Actor6";
    rig.data->LoadFromMemory(file);
    EXPECT_EQ(rig.data->Player().Count(), 6);
    EXPECT_EQ(rig.data->Player().Get(2).Level, 9);
    ASSERT_NE(rig.data->Player().Find(6), nullptr);
    EXPECT_EQ(rig.data->Player().Get(6).Name(), "Actor6");
}
