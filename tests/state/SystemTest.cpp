/*
 * Tests the system record of a saved game: switches and variables that grow on writes, overrides
 * laid over the current database, and the audio calls made for music and sounds. Most tests build
 * a bare TLcfgSystem beside a GameRig, act on it and read it back through getters, fields or its
 * saved bytes. Hand-written byte lists follow the record layout of chunk number, size and content,
 * with a 0 at the end. The audio tests read a call log instead, where each Take() returns only the
 * lines added since the one before.
 */
#include "runtime/state/LGD_System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "runtime/platform/Exception.h"

#include "tests/state/StateTestSupport.h"

using statetest::AudioLog;
using statetest::GameRig;

namespace {

// A music setting made in place (records cannot be copied).
struct Music {
    TLcfMusic m;
    // Only the name is required: Music("Field", 500, 90) fades in over 500 at volume 90, with
    // tempo 100 and balance 50.
    Music(const std::string& name, int fadeIn = 0, int volume = 100, int tempo = 100, int balance = 50)
    {
        m.Name = name;
        m.FadeIn = fadeIn;
        m.Volume = volume;
        m.Tempo = tempo;
        m.Balance = balance;
    }
    // Lets a temporary Music be passed where a TLcfMusic is expected. The reference points into
    // that temporary, which dies at the end of the full expression, so nothing may hold on to it.
    operator const TLcfMusic&() const { return m; }
};

} // namespace

TEST(System, SwitchesReadOffOutsideTheHeldRangeAndGrowOnWrites)
{
    GameRig rig;
    TLcfgSystem system;
    system.SetSwitchCount(100);
    system.SetSwitch(500, 1);
    struct Case {
        int32_t n;
        int32_t expected;
    };
    // Writing switch 500 grew the range from 100, so 101 and 499 are held but off, while 0, -1 and
    // 501 lie outside it. Both kinds read 0.
    for (const Case c : {Case{0, 0}, Case{-1, 0}, Case{1, 0}, Case{101, 0}, Case{499, 0}, Case{500, 1}, Case{501, 0}}) {
        EXPECT_EQ(system.GetSwitch(c.n), c.expected) << "switch " << c.n;
    }
    EXPECT_EQ(system.SwitchCount, 500);
    // Numbers below 1 are ignored on writes, with no error and no change of the count.
    system.SetSwitch(0, 1);
    system.SetSwitch(-5, 1);
    EXPECT_EQ(system.SwitchCount, 500);
}

TEST(System, VariablesAreInt32AndGrowOnWrites)
{
    GameRig rig;
    TLcfgSystem system;
    system.SetVariable(3, -7);
    system.SetVariable(2, INT32_MAX);
    EXPECT_EQ(system.VariableCount, 3);
    EXPECT_EQ(system.GetVariable(1), 0);
    EXPECT_EQ(system.GetVariable(2), INT32_MAX);
    EXPECT_EQ(system.GetVariable(3), -7);
    EXPECT_EQ(system.GetVariable(4), 0);
    // Shrinking drops variable 3 and leaves two values for the byte check below.
    system.SetVariableCount(2);
    EXPECT_EQ(system.GetVariable(3), 0);
    // Saved as a count and four little-endian bytes per value.
    const std::vector<uint8_t> bytes = statetest::saved(system);
    // Chunk 33 has size 1 and holds the count 2; chunk 34 has size 8 and holds 0 and then
    // INT32_MAX, low byte first. The search is needed because other chunks surround these.
    const std::vector<uint8_t> expected = {33, 1, 2, 34, 8, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), expected.begin(), expected.end()), bytes.end());
}

TEST(System, ACountLargerThanTheStoredArrayReadsOffBeyondIt)
{
    GameRig rig;
    // The bytes below give chunk 31 the count and chunk 32 two switches that are on. Switches 3 to
    // 5 are then within the count but have no stored byte.
    TLcfgSystem system;
    // Count 5, but only two switch bytes.
    statetest::load(system, {31, 1, 5, 32, 2, 1, 1, 0});
    EXPECT_EQ(system.GetSwitch(2), 1);
    EXPECT_EQ(system.GetSwitch(3), 0);
    EXPECT_EQ(system.GetSwitch(5), 0);
    // This write has to lengthen the array past its two loaded bytes and keep them, which is why
    // switch 1 is read again afterwards.
    system.SetSwitch(4, 1);
    EXPECT_EQ(system.GetSwitch(4), 1);
    EXPECT_EQ(system.GetSwitch(1), 1);
}

TEST(System, NumbersAboveTheCeilingAreIgnoredAndNothingGrowsBeyondIt)
{
    GameRig rig;
    constexpr int32_t kMax = TLcfgSystem::kMaxHeld;
    TLcfgSystem system;
    system.SetSwitch(2'000'000'000, 1);
    system.SetVariable(kMax + 1, 5);
    EXPECT_EQ(system.SwitchCount, 0);
    EXPECT_EQ(system.VariableCount, 0);
    // The ceiling itself is still a valid number; only those above it are refused.
    system.SetVariable(kMax, 5);
    EXPECT_EQ(system.GetVariable(kMax), 5);
    EXPECT_EQ(system.VariableCount, kMax);
    system.SetSwitchCount(INT32_MAX);
    EXPECT_EQ(system.SwitchCount, kMax);

    // A damaged file says it holds two billion switches and brings two: the first write grows
    // the array to the ceiling, not to the count.
    TLcfgSystem loaded;
    TCatalogWriter file;
    WriteNumber(file, 31);
    // The value does not fit in one byte, so it is written as a number with its size in front
    // instead of in the byte list below.
    WriteNumber(file, 2'000'000'000, TNumberLength::Prefix);
    for (const uint8_t byte : {32, 2, 1, 1, 0}) {
        file.WriteByte(byte);
    }
    statetest::load(loaded, file.Vector());
    loaded.SetSwitch(4, 1);
    EXPECT_EQ(loaded.GetSwitch(4), 1);
    EXPECT_EQ(loaded.GetSwitch(1), 1);
    EXPECT_EQ(loaded.SwitchCount, kMax);
    EXPECT_EQ(loaded.Switches.size(), static_cast<size_t>(kMax));
}

TEST(System, ANewSystemSavesAsItsDefaultChunksOnly)
{
    GameRig rig;
    TLcfgSystem system;
    const std::vector<uint8_t> bytes = statetest::saved(system);
    // Scene byte, empty count arrays, the music and sound overrides and the transitions.
    TLcfgSystem copy;
    statetest::load(copy, bytes);
    EXPECT_EQ(statetest::saved(copy), bytes);
    // The record opens with chunk 1, size 1, value 0.
    EXPECT_EQ(bytes[0], 1); // chunk 1, the scene byte, is always written
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);
    // The current music starts as "(OFF)", whereas an override starts with an empty name, meaning
    // that none is set. For transitions 255 has that meaning.
    EXPECT_EQ(copy.CurrentMusic.Name, "(OFF)");
    EXPECT_EQ(copy.MusicOverride[TLcfSystem::TitleMusic].Name, "");
    EXPECT_EQ(copy.TransitionOverride[3], 255);
    EXPECT_EQ(copy.LastSaveSlot, 1);
    EXPECT_EQ(copy.MessagePosition, 2);
    EXPECT_EQ(copy.MessageAvoidsParty, 1);
}

TEST(System, OverridesEqualToTheDatabaseAreClearedAndShowTheDatabaseThrough)
{
    GameRig rig;
    TLcfgSystem::CopyMusic(rig.database->System.MusicSettings[TLcfSystem::TitleMusic], Music("Opening", 0, 80));
    rig.database->System.Transitions[TLcfSystem::TeleportErase] = 3;
    // The system is not handed a database; it looks up the current one, which the rig made, so the
    // rig has to come first.
    TLcfgSystem system;

    system.SetSystemMusic(TLcfSystem::TitleMusic, Music("Other"));
    EXPECT_EQ(system.SystemMusic(TLcfSystem::TitleMusic).Name, "Other");
    system.SetSystemMusic(TLcfSystem::TitleMusic, Music("Opening", 0, 80));
    EXPECT_EQ(system.MusicOverride[TLcfSystem::TitleMusic].Name, "");
    // Changing the database afterwards proves that the override was cleared: a stored copy would
    // still answer "Opening".
    rig.database->System.MusicSettings[TLcfSystem::TitleMusic].Name = "Changed";
    EXPECT_EQ(system.SystemMusic(TLcfSystem::TitleMusic).Name, "Changed");

    system.SetSystemTransition(TLcfSystem::TeleportErase, 3);
    EXPECT_EQ(system.TransitionOverride[TLcfSystem::TeleportErase], 255);
    EXPECT_EQ(system.SystemTransition(TLcfSystem::TeleportErase), 3);
    system.SetSystemTransition(TLcfSystem::TeleportErase, 7);
    EXPECT_EQ(system.SystemTransition(TLcfSystem::TeleportErase), 7);

    // A cleared override is still written, with an empty name (the title chunk 71).
    const std::vector<uint8_t> bytes = statetest::saved(system);
    // Chunk 71 has size 3: field 1 with size 0, then the 0 that ends the music record.
    const std::vector<uint8_t> emptyName = {71, 3, 1, 0, 0};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), emptyName.begin(), emptyName.end()), bytes.end());
}

TEST(System, PlayMusicRestartsOnlyWhenTheNameChangesOrTheMusicStopped)
{
    GameRig rig;
    TLcfgSystem system;
    AudioLog log(rig.folder);
    const std::string path = "\"Field\"";
    struct Step {
        std::function<void()> action;
        std::vector<std::string> calls;
    };
    // The steps share one system, so their order matters. The same name again only adjusts volume,
    // speed and balance. A second fade-out is silent because the music already counts as stopped,
    // and for that reason the next play restarts "Field". Passing true forces a restart, and
    // "(OFF)" stops the music but still sends the three settings.
    const std::vector<Step> steps = {
        {[&] { system.PlayMusic(Music("Field", 500, 90)); },
         {"TonvexPlayMusic " + path, "TonvexFadeInMusic 500", "TonvexSetMusicVolume 90", "TonvexSetMusicSpeed 100",
          "TonvexSetMusicPanpot 50"}},
        {[&] { system.PlayMusic(Music("Field", 500, 40)); },
         {"TonvexSetMusicVolume 40", "TonvexSetMusicSpeed 100", "TonvexSetMusicPanpot 50"}},
        {[&] { system.FadeOutMusic(1000); }, {"TonvexFadeOutMusic 1000"}},
        {[&] { system.FadeOutMusic(1000); }, {}},
        {[&] { system.PlayMusic(Music("Field", 0, 40)); },
         {"TonvexPlayMusic " + path, "TonvexFadeInMusic 0", "TonvexSetMusicVolume 40", "TonvexSetMusicSpeed 100",
          "TonvexSetMusicPanpot 50"}},
        {[&] { system.PlayMusic(Music("Field", 0, 40), true); },
         {"TonvexPlayMusic " + path, "TonvexFadeInMusic 0", "TonvexSetMusicVolume 40", "TonvexSetMusicSpeed 100",
          "TonvexSetMusicPanpot 50"}},
        {[&] { system.PlayMusic(Music("(OFF)", 0, 100, 110, 20)); },
         {"TonvexStopMusic", "TonvexSetMusicVolume 100", "TonvexSetMusicSpeed 110", "TonvexSetMusicPanpot 20"}},
        {[&] { system.StopMusic(); }, {"TonvexStopMusic"}},
    };
    log.Take();
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].action();
        EXPECT_EQ(log.Take(), steps[i].calls) << "step " << i;
    }
    EXPECT_EQ(system.MusicStopped, 1);
    // The tempo is from the "(OFF)" step: StopMusic leaves the settings of the current music in
    // place.
    EXPECT_EQ(system.CurrentMusic.Tempo, 110);
}

TEST(System, SoundsPlayUnlessOffAndTheMenuSoundsKeepTheirReservation)
{
    GameRig rig;
    rig.database->System.SoundSettings[TLcfSystem::CursorSound].Name = "Tick";
    TLcfgSystem system;
    // Declared after the rig, so it is destroyed first and logging ends while the folder still
    // exists.
    AudioLog log(rig.folder);

    TLcfSound sound;
    sound.Name = "Bell";
    sound.Volume = 70;
    sound.Tempo = 120;
    sound.Balance = 30;
    TLcfgSystem::PlaySound(sound);
    sound.Name = "(OFF)";
    TLcfgSystem::PlaySound(sound);
    // Two sounds were played but one line is expected, since "(OFF)" makes no call.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"TonvexPlaySoundEx \"Bell\" 70 120 30"});

    sound.Name = "Click";
    system.SetSystemSound(TLcfSystem::CursorSound, sound);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"TonvexCancelSound \"Tick\"", "TonvexReserveSound \"Click\""}));
    // The escape sound is not one of the reserved menu sounds, so changing it makes no audio call.
    system.SetSystemSound(TLcfSystem::EscapeSound, sound);
    EXPECT_EQ(log.Take(), std::vector<std::string>{});
    system.PlaySystemSound(TLcfSystem::CursorSound);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"TonvexPlaySoundEx \"Click\" 70 120 30"});

    // A new game reserves the four menu sounds through their getters; "(OFF)" is no file.
    system.Clear();
    // Clearing drops the "Click" override, so the database's "Tick" is reserved again. The other
    // three menu sounds name no file here and add no line.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"TonvexReserveSound \"Tick\""});
    sound.Name = "(OFF)";
    system.SetSystemSound(TLcfSystem::CursorSound, sound);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"TonvexCancelSound \"Tick\""});
}

TEST(System, TheSystemGraphicOverrideIsClearedWhenItEqualsTheDatabase)
{
    GameRig rig;
    rig.database->System.WindowTiled = 1;
    TLcfgSystem system;
    EXPECT_EQ(system.SystemGraphicBackground(), 1);
    // The names are of pictures that do not exist: the reload's error shows that it was tried.
    EXPECT_THROW(system.SetSystemGraphic("Other", 0, 1), Exception);
    // The new values are stored before the picture is reloaded, so they remain in force after the
    // exception.
    EXPECT_EQ(system.SystemGraphicName(), "Other");
    EXPECT_EQ(system.SystemGraphicFont(), 1);
    system.SetSystemGraphic("", 1, 0);
    EXPECT_EQ(system.SystemGraphicOverride, "");
    EXPECT_EQ(system.SystemGraphicBackground(), 1);
}
