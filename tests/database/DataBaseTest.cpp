/*
 * Checks loading and saving of the whole game database: a round trip through memory and through a
 * file, the defaults of absent tables and fields, and the errors for damaged input. Helpers
 * assemble files byte by byte from a magic, table chunks and single items, so a case can contain
 * just the bytes it is about, including lengths that are not true. A test then loads those bytes
 * into a new database and reads the result through the tables' own lookups. Several tests save
 * what they loaded once more, because a second save must give the same bytes.
 */
#include "runtime/database/LD_DataBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "runtime/platform/Exception.h"
#include "tests/database/SmallDataBase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Narrows each value to its low 8 bits, so byte values can be written as plain ints.
Bytes bytes(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

// A database file: the magic and the given top-level chunks (id, payload).
Bytes databaseFile(const std::vector<std::pair<int, Bytes>>& chunks, std::string_view magic = "LcfDataBase")
{
    TCatalogWriter out;
    WriteString(out, magic);
    // The chunks are written in the order given and repeats are kept, which lets a test supply one
    // table twice.
    for (const auto& [id, payload] : chunks) {
        WriteNumber(out, static_cast<uint32_t>(id));
        WriteNumber(out, static_cast<uint32_t>(payload.size()));
        out.WriteBytes(payload);
    }
    // No end marker is written: the top level ends where the file ends.
    return out.Take();
}

// A database file with the given raw bytes after the magic.
Bytes withTail(std::initializer_list<int> tail)
{
    // The tail gets no length of its own, so it can announce more bytes than it brings.
    Bytes file = databaseFile({});
    for (int v : tail) {
        file.push_back(static_cast<uint8_t>(v));
    }
    return file;
}

// A list of one item with the given chunks: count 1, number, chunks, end marker.
Bytes oneItem(int number, Bytes chunks)
{
    // The number is written as a single byte, which is right up to 127; from 128 on the format
    // needs two.
    Bytes out = {1, static_cast<uint8_t>(number)};
    out.insert(out.end(), chunks.begin(), chunks.end());
    out.push_back(0);
    return out;
}

} // namespace

TEST(DataBase, ASmallDatabaseLoadsBackWithEveryTable)
{
    Bytes saved;
    {
        // This database is gone before the second one is built, so the checks below can see only
        // what the saved bytes carried over.
        TLcfDataBase db;
        FillSmallDataBase(db);
        saved = db.SaveToMemory();
    }
    TLcfDataBase db;
    db.LoadFromMemory(saved);
    EXPECT_EQ(TLcfDataBase::Current(), &db);

    EXPECT_EQ(db.Player.Count(), 2);
    // Names are compared as raw bytes; loading does not convert their encoding.
    EXPECT_EQ(db.Player.Get(1).Name, "\x83\x41\x83\x8B");
    EXPECT_EQ(db.Player.Get(1).InitialLevel, 3);
    EXPECT_EQ(db.Player.Get(1).Stat(0, 1), 99);
    EXPECT_EQ(db.Player.Get(1).Stat(0, 50), 600);
    EXPECT_EQ(db.Player.Get(1).InitialEquip(0), 2);
    EXPECT_EQ(db.Player.Get(1).Learning.Get(1).Skill, 2);
    EXPECT_EQ(db.Player.Get(1).ConditionCount, 1);
    EXPECT_EQ(db.Player.Get(1).ConditionRank(1), 0);
    // Condition 2 lies beyond the stored count of 1, so it reads as the fallback rank 2 and not
    // from the table.
    EXPECT_EQ(db.Player.Get(1).ConditionRank(2), 2);
    EXPECT_EQ(db.Skill.Get(2).SpCost, 5);
    EXPECT_EQ(db.Skill.Get(2).Sound.Name, "Heal");
    EXPECT_EQ(db.Skill.Get(2).Affects[0], 1);
    EXPECT_EQ(db.Item.Get(1).EquipSlot(), 0);
    EXPECT_EQ(db.Item.Get(1).Bonus[0], 7);
    EXPECT_FALSE(db.Item.Get(1).UsableBy(2));
    EXPECT_TRUE(db.Item.Get(1).UsableBy(3));
    EXPECT_EQ(db.Monster.Get(1).Stats[0], 250);
    EXPECT_EQ(db.Monster.Get(1).Actions.Count(), 2);
    EXPECT_EQ(db.Monster.Get(1).Actions.Get(2).Rating, 10);
    const TLcfBattleEventPageItem& page = db.MonGroup.Get(1).Pages.Get(1);
    EXPECT_EQ(db.MonGroup.Get(1).Members.Get(1).X, 160);
    EXPECT_EQ(page.Trigger.Flags, TLcfBattleEventTrigger::TurnFlag);
    ASSERT_EQ(page.Script.Count(), 2);
    EXPECT_EQ(page.Script.Line(0).Code, 10110);
    EXPECT_EQ(page.Script.Line(0).Text, "Hi");
    EXPECT_EQ(page.Script.Line(0).Param(0), -1);
    EXPECT_EQ(db.Ground.Get(1).Damage, -2);
    EXPECT_EQ(db.Attrib.Get(1).Rate(0), 250);
    EXPECT_EQ(db.Status.Get(1).Name, "KO");
    EXPECT_EQ(db.Status.Get(1).Color, 5);
    EXPECT_EQ(db.Status.Get(2).Color, 6);
    EXPECT_EQ(db.Animation.Get(1).Timings.Get(1).Frame, 3);
    EXPECT_EQ(db.Animation.Get(1).FrameCount(), 20);
    // A cell stores transparency in percent: 50 leaves 255 * 50 / 100 = 127.5, cut to 127.
    EXPECT_EQ(db.Animation.Get(1).Frames.Get(1).Cells.Get(1).Opacity(), 127);
    EXPECT_EQ(db.ChipSet.Get(1).Picture, "World");
    EXPECT_EQ(db.ChipSet.Get(1).TerrainOf(3100), 2); // tiles 3100-3149 are index 5
    EXPECT_EQ(db.ChipSet.Get(1).Terrain[5], 2);
    EXPECT_EQ(db.Vocabulary.Text(TLcfVocabulary::MoneyUnit), "G");
    EXPECT_EQ(db.Vocabulary.ShopSet(2)->Texts[0], "Welcome");
    EXPECT_EQ(db.Vocabulary.InnSet(1)->Texts[4], "Rest");
    // An absent set gives null, unlike Get on a table, which throws.
    EXPECT_EQ(db.Vocabulary.ShopSet(3), nullptr);
    EXPECT_EQ(db.System.PartyMember(1), 2);
    // Members are counted from position 0, and 0 as the result means that nobody stands there.
    EXPECT_EQ(db.System.PartyMember(2), 0);
    EXPECT_EQ(db.System.MusicSettings[TLcfSystem::TitleMusic].Name, "Title");
    EXPECT_EQ(db.System.MusicSettings[TLcfSystem::BattleMusic].Name, "(OFF)");
    EXPECT_EQ(db.System.SoundSettings[TLcfSystem::CursorSound].Volume, 80);
    EXPECT_EQ(db.System.Transitions[TLcfSystem::BattleEndShow], 20);
    EXPECT_EQ(db.System.BattleTestParty.Get(1).Equipment(0), 1);
    EXPECT_EQ(db.System.SaveCount, 17);
    EXPECT_EQ(db.Switch.Count(), 2);
    // An entry without a name still exists and counts.
    EXPECT_EQ(db.Switch.Get(1).Name, "");
    EXPECT_EQ(db.Switch.Get(2).Name, "door");
    EXPECT_EQ(db.Variable.Get(1).Name, "gold");
    EXPECT_EQ(db.CommonEvent.Get(1).StartTrigger, TLcfCommonEventItem::Parallel);
    EXPECT_EQ(db.CommonEvent.Get(1).Script.Line(0).Code, 12010);

    // Saved again, the same bytes.
    EXPECT_EQ(db.SaveToMemory(), saved);
}

TEST(DataBase, DefaultsBeforeLoadingAndForMissingTables)
{
    TLcfDataBase db;
    // Chunk 30 belongs to no table and is skipped, so every table here counts as missing from the
    // file.
    db.LoadFromMemory(databaseFile({{30, bytes({1, 2, 3})}}));
    for (TCatalog* list : std::initializer_list<TCatalog*>{&db.Player, &db.Skill, &db.Item, &db.Monster, &db.MonGroup,
                                                           &db.Ground, &db.Attrib, &db.Status, &db.Animation,
                                                           &db.ChipSet, &db.Switch, &db.Variable, &db.CommonEvent}) {
        // A table the file does not mention keeps one default item, numbered 1; an empty list in
        // the file would give none.
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->ItemAt(0)->Number, 1);
    }
    EXPECT_EQ(db.System.PartySize, 1);
    EXPECT_EQ(db.System.PartyMember(0), 1);
    EXPECT_EQ(db.System.MusicSettings[TLcfSystem::GameOverMusic].Name, "(OFF)");
    EXPECT_EQ(db.System.SoundSettings[TLcfSystem::ItemUseSound].Name, "(OFF)");
    EXPECT_EQ(db.Monster.Get(1).Actions.Count(), 1);
    EXPECT_EQ(db.MonGroup.Get(1).Pages.Count(), 1);
    // The one line of a default script is its end line, so the script is not empty and yet has no
    // commands.
    EXPECT_EQ(db.CommonEvent.Get(1).Script.Count(), 1);
    EXPECT_FALSE(db.CommonEvent.Get(1).HasCommands());
}

// The rules of single tables: chunk bytes of one item in, the value read out.
TEST(DataBase, SpecialRulesOfTheTables)
{
    // Each case loads a file with a single table chunk and reads one number back. Fields the
    // payload leaves out show their defaults, and values outside a table show the fallback of its
    // lookup, which differs by table: an actor's missing condition rank reads 2, an enemy's reads
    // 1.
    const struct {
        const char* what;
        // The top-level chunk id: 11 Player, 13 Item, 14 Monster, 15 MonGroup, 17 Attrib, 18
        // Status, 19 Animation, 20 ChipSet, 22 System, 23 Switch, 25 CommonEvent.
        int table;
        // Table 22 is a single record, so its cases use plain bytes where the lists mostly use
        // oneItem. In the first case chunk 85 holds 8 bytes: one entry, number 1, whose chunk 11
        // is 84 80 03 = 65539, and 65539 - 65536 = 3. In the start party case chunk 22 brings the
        // ids 5 and 6 but chunk 21 says 1, so position 1 reads 0.
        Bytes payload;
        // Returns an int for every case, so flags are converted and some cases fold two facts into
        // one number.
        std::function<int(TLcfDataBase&)> read;
        // For a folded case both parts must be right: one animation numbered 2 gives 1 * 10 + 2 =
        // 12, and an empty name with two switches gives 1 + 2 = 3.
        int expected;
    } cases[] = {
        {"battle-test weapon keeps the low 16 bits", 22, bytes({85, 8, 1, 1, 11, 3, 0x84, 0x80, 0x03, 0, 0}),
         [](TLcfDataBase& db) { return db.System.BattleTestParty.Get(1).Equipment(0); }, 3},
        {"battle-test slot outside 0-4 reads 0", 22, bytes({0}),
         [](TLcfDataBase& db) { return db.System.BattleTestParty.Item(1).Equipment(5); }, 0},
        {"start party counts come from chunk 21", 22, bytes({21, 1, 1, 22, 4, 5, 0, 6, 0, 0}),
         [](TLcfDataBase& db) { return db.System.PartyMember(1); }, 0},
        {"actor without curves: level-1 HP", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).Stat(0, 1); }, 40},
        {"actor without curves: level-1 attack", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).Stat(2, 1); }, 15},
        {"actor without curves: level-1 intelligence", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).Stat(4, 1); }, 20},
        {"actor without curves: level-50 HP", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).Stat(1, 50); }, 600},
        {"actor stat outside the levels is 0", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).Stat(0, 51); }, 0},
        {"actor without chunk 72 has rank C", 11, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Player.Get(1).ConditionRank(1); }, 2},
        {"actor rank beyond the count is C", 11, oneItem(1, {71, 1, 1, 72, 2, 0, 0}),
         [](TLcfDataBase& db) { return db.Player.Get(1).ConditionRank(2); }, 2},
        {"enemy without chunk 32 has rank B", 14, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Monster.Get(1).ConditionRank(3); }, 1},
        {"item with 3 actor entries admits actor 4", 13, oneItem(1, {61, 1, 3, 62, 3, 0, 0, 0}),
         [](TLcfDataBase& db) { return int(db.Item.Get(1).UsableBy(4)); }, 1},
        {"item with 3 actor entries: actor 3 as stored", 13, oneItem(1, {61, 1, 3, 62, 3, 0, 0, 0}),
         [](TLcfDataBase& db) { return int(db.Item.Get(1).UsableBy(3)); }, 0},
        {"troop with 2 terrain entries admits terrain 3", 15, oneItem(1, {4, 1, 2, 5, 2, 0, 0}),
         [](TLcfDataBase& db) { return int(db.MonGroup.Get(1).MeetsOn(3)); }, 1},
        {"condition 1 without chunk 3 has colour 5", 18, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Status.Get(1).Color; }, 5},
        {"condition 1 without chunk 4 has priority 100", 18, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Status.Get(1).Priority; }, 100},
        {"condition 1 restriction", 18, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Status.Get(1).StatusRestriction; }, 1},
        {"condition 2 without chunk 3 has colour 6", 18, oneItem(2, {}),
         [](TLcfDataBase& db) { return db.Status.Get(2).Color; }, 6},
        {"attribute rate for rank 5 is 0", 17, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.Attrib.Get(1).Rate(5); }, 0},
        {"attribute rate for rank D", 17, oneItem(1, {}), [](TLcfDataBase& db) { return db.Attrib.Get(1).Rate(3); },
         50},
        {"chipset without tables: terrain 1", 20, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).TerrainOf(5143); }, 1},
        {"chipset: tile 5144 is outside", 20, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).TerrainOf(5144); }, 0},
        {"chipset: upper tile 0 has flags 31", 20, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).UpperFlagsOf(10000); }, 31},
        {"chipset: upper tiles clamp at 143", 20, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).UpperFlagsOf(10200); }, 15},
        {"chipset: lower flags 15", 20, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).LowerFlagsOf(4049); }, 15},
        {"chipset: a table of the wrong size is ignored", 20, oneItem(1, {4, 1, 0}),
         [](TLcfDataBase& db) { return db.ChipSet.Get(1).LowerFlagsOf(0); }, 15},
        {"common event: only the end line never starts", 25, oneItem(1, {11, 1, 3}),
         [](TLcfDataBase& db) { return int(db.CommonEvent.Get(1).HasCommands()); }, 0},
        {"common event default trigger", 25, oneItem(1, {}),
         [](TLcfDataBase& db) { return db.CommonEvent.Get(1).StartTrigger; }, 5},
        {"animation cell transparency 50: opacity 127", 19, oneItem(1, {12, 11, 1, 1, 1, 6, 1, 1, 10, 1, 50, 0, 0}),
         [](TLcfDataBase& db) { return db.Animation.Get(1).Frames.Get(1).Cells.Get(1).Opacity(); }, 127},
        {"an animation list without item 1 has no item 1", 19, oneItem(2, {}),
         [](TLcfDataBase& db) { return db.Animation.Count() * 10 + db.Animation.ItemAt(0)->Number; }, 12},
        {"an animation list of 0 items empties it", 19, bytes({0}),
         [](TLcfDataBase& db) { return db.Animation.Count(); }, 0},
        {"switch without name", 23, bytes({2, 1, 0, 2, 0}),
         [](TLcfDataBase& db) { return int(db.Switch.Get(2).Name.empty()) + db.Switch.Count(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, so that nothing from an earlier payload remains.
        TLcfDataBase db;
        db.LoadFromMemory(databaseFile({{c.table, c.payload}}));
        EXPECT_EQ(c.read(db), c.expected);
    }
}

TEST(DataBase, ChipsetTileValuesMapToTableIndices)
{
    // The values from 3000 on go in blocks of 50: 3149 gives 3 + 149 / 50 = 5, and 4050 begins the
    // block after 4049. From 5000 each tile has its own index, 18 + 143 = 161 for 5143. Tile 5144
    // gives 162, which TerrainOf treats as outside, while upper tiles stop at 143 instead.
    const struct {
        int32_t tile;
        bool upper;
        int32_t index;
    } cases[] = {{0, false, 0},      {2999, false, 2}, {3000, false, 3},  {3149, false, 5},
                 {4049, false, 6},   {4050, false, 7}, {5000, false, 18}, {5143, false, 161},
                 {5144, false, 162}, {10000, true, 0}, {10200, true, 143}};
    for (const auto& c : cases) {
        const auto at = TLcfChipSetItem::IndexOf(c.tile);
        EXPECT_EQ(at.Upper, c.upper) << c.tile;
        EXPECT_EQ(at.Index, c.index) << c.tile;
    }
}

TEST(DataBase, WrittenDefaultsThatDifferFromClear)
{
    // Condition 1 falls back to colour 5 and priority 100 when the chunks are absent, and upper
    // tile 0 to flags 31. The values set here must therefore be written to the file; if saving
    // left them out as ordinary defaults, loading would bring back the special ones.
    TLcfDataBase db;
    db.Status.Item(1).Color = 6; // the written default of other conditions
    db.Status.Item(1).Priority = 50;
    db.ChipSet.Item(1).UpperFlags[0] = 15;
    db.Player.Item(1).ConditionCount = 9; // more than the one condition of the database
    db.Player.Item(1).ConditionRanks.assign(9, 0);
    TLcfDataBase copy;
    copy.LoadFromMemory(db.SaveToMemory());
    EXPECT_EQ(copy.Status.Get(1).Color, 6);
    EXPECT_EQ(copy.Status.Get(1).Priority, 50);
    EXPECT_EQ(copy.ChipSet.Get(1).UpperFlags[0], 15);
    // Loading cuts the count of 9 down to the number of conditions the database has, which is 1.
    EXPECT_EQ(copy.Player.Get(1).ConditionCount, 1);
}

TEST(DataBase, TurnTriggersAndPartyExhaustion)
{
    TLcfBattleEventTrigger trigger;
    trigger.TurnPeriod = 3;
    trigger.FirstTurn = 2;
    // With first turn 2 and period 3 the turns 2, 5 and 8 match. Turns 0 and 1 lie before the
    // first turn and never match.
    const bool expected[] = {false, false, true, false, false, true, false, false, true};
    for (int turn = 0; turn < 9; ++turn) {
        EXPECT_EQ(trigger.TurnMatches(turn), expected[turn]) << turn;
    }
    // Period 0 means no repetition: just the first turn itself matches.
    trigger.TurnPeriod = 0;
    EXPECT_TRUE(trigger.TurnMatches(2));
    EXPECT_FALSE(trigger.TurnMatches(5));

    // The results fit a weight of two thirds for the first pair and one third for the second. For
    // 50 of 100 and 0 of 0 that is 100 - 33.3 = 66.7, rounded to 67; a maximum of 0 adds nothing
    // and must not be divided by.
    EXPECT_EQ(PartyExhaustion(100, 100, 50, 50), 0);
    EXPECT_EQ(PartyExhaustion(50, 100, 0, 0), 67);
    EXPECT_EQ(PartyExhaustion(0, 100, 0, 100), 100);
}

TEST(DataBase, LookupsRaiseTheTablesMessages)
{
    // A new database has just item 1 in these tables, so number 2 is absent from each of them.
    // GetAt counts positions from 0, which makes position 1 the first one past the end.
    TLcfDataBase db;
    const struct {
        std::function<void()> lookup;
        const char* message;
    } cases[] = {
        {[&] { db.Player.Get(2); }, "無効な主人公が指定されました。"},
        {[&] { db.Skill.Get(2); }, "無効な特殊技能が指定されました。"},
        {[&] { db.Item.Get(2); }, "無効なアイテムが指定されました。"},
        {[&] { db.Monster.Get(2); }, "無効な敵キャラが指定されました。"},
        {[&] { db.MonGroup.Get(2); }, "無効な敵グループが指定されました。"},
        {[&] { db.Ground.Get(2); }, "無効な地形が指定されました。"},
        {[&] { db.Attrib.Get(2); }, "無効な属性が指定されました。"},
        {[&] { db.Status.Get(2); }, "無効な状態が指定されました。"},
        {[&] { db.Animation.Get(2); }, "無効な戦闘アニメが指定されました。"},
        {[&] { db.ChipSet.Get(2); }, "無効なチップセットが指定されました。"},
        {[&] { db.Switch.Get(2); }, "無効なスイッチが指定されました。"},
        {[&] { db.Variable.Get(2); }, "無効な変数が指定されました。"},
        {[&] { db.CommonEvent.Get(2); }, "無効なコモンイベントが指定されました。"},
        {[&] { db.CommonEvent.GetAt(1); }, "無効なコモンイベントが指定されました。"},
    };
    for (const auto& c : cases) {
        try {
            c.lookup();
            // Reached if the lookup does not throw; the loop still goes on to the other tables.
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(DataBase, BrokenFilesGiveTheReadError)
{
    Bytes good;
    {
        TLcfDataBase db;
        FillSmallDataBase(db);
        good = db.SaveToMemory();
    }
    // A vector and not an array, because the cuts of the good file are appended below. Each fixed
    // case breaks one promise: 11, 9 announces nine bytes and three follow, and the list 2, 1, 0,
    // 2 promises two items but ends after the second number. Unknown chunks are held to their
    // length as well, although their content is skipped.
    std::vector<std::pair<const char*, Bytes>> cases = {
        {"wrong magic", databaseFile({}, "LcfMapTree")},
        {"empty file", {}},
        {"a table chunk past the end", withTail({11, 9, 1, 1, 0})},
        {"an unknown chunk past the end", withTail({30, 9, 1})},
        {"a chunk length of ten continuation bytes",
         withTail({30, 0x8F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0})},
        {"a truncated list", databaseFile({{11, bytes({2, 1, 0, 2})}})},
        {"four billion actors", databaseFile({{11, bytes({0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0})}})},
        {"a script that ends inside a line", databaseFile({{25, oneItem(1, {22, 2, 0x0A, 0x00})}})},
    };
    // Every cut of a good file that does not fall between two table chunks.
    std::vector<size_t> boundaries;
    {
        TCatalogReader walk(good);
        // The magic has to be passed first; the position right behind it is the first boundary,
        // since a file without tables is valid.
        ReadString(walk);
        while (!walk.AtEnd()) {
            // Taken before the id is read, so that it marks the start of a chunk.
            boundaries.push_back(walk.Position());
            ReadNumber(walk);
            // The inner call reads the chunk's length, the outer one jumps over that many bytes.
            walk.Skip(ReadNumber(walk));
        }
    }
    // Runs over every length from 0 to one byte short of the full file, so cuts inside the magic,
    // a chunk header and a payload all occur.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        if (std::find(boundaries.begin(), boundaries.end(), cut) == boundaries.end()) {
            cases.emplace_back("a truncated file",
                               Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        }
    }
    for (const auto& [what, file] : cases) {
        SCOPED_TRACE(what);
        TLcfDataBase db;
        try {
            db.LoadFromMemory(file);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "ストリームからの読み込みエラー");
        }
    }
    // The list being read is left empty.
    TLcfDataBase db;
    // The actor table starts with its default item, and the input contains one complete actor;
    // neither is left after the error.
    EXPECT_THROW(db.LoadFromMemory(databaseFile({{11, bytes({2, 1, 0, 2})}})), EReadError);
    EXPECT_EQ(db.Player.Count(), 0);
}

TEST(DataBase, LoadFromFileRaisesTheOpenErrorWithThePath)
{
    // The folder does not exist, so opening fails, and the message must contain the path exactly
    // as it was passed.
    const std::string missing = std::string(NORVALE_BINARY_DIR) + "/no-such-folder/NORVALE_RT.ldb";
    TLcfDataBase db;
    try {
        db.LoadFromFile(missing);
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "ファイル " + missing + " は開けません");
    }

    const std::string path = std::string(NORVALE_BINARY_DIR) + "/DataBaseTest.ldb";
    // The database whose load failed is filled and saved here, so a failed open must leave it
    // usable.
    FillSmallDataBase(db);
    db.SaveToFile(path);
    TLcfDataBase loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Switch.Get(2).Name, "door");
    std::filesystem::remove(path);
}

TEST(DataBase, ACountFromTheFileNeverSizesWhatIsSaved)
{
    // A start party of a quarter billion members with one member's bytes, and an item
    // admitting a quarter billion actors with none given.
    TLcfDataBase db;
    // The count 87 ff ff 7f decodes to 16777215, while chunk 22 brings a single id, 05 00, and the
    // item brings no actor entries at all.
    db.LoadFromMemory(databaseFile({{22, bytes({21, 4, 0x87, 0xFF, 0xFF, 0x7F, 22, 2, 5, 0, 0})},
                                    {13, oneItem(1, {61, 4, 0x87, 0xFF, 0xFF, 0x7F})}}));
    EXPECT_EQ(db.System.PartyMember(0), 5);
    // Position 1 is within the stated count but has no bytes behind it, so it reads as nobody.
    EXPECT_EQ(db.System.PartyMember(1), 0);
    // Actor 7 has no entry of its own, and a missing entry admits.
    EXPECT_TRUE(db.Item.Get(1).UsableBy(7));
    const Bytes saved = db.SaveToMemory();
    // Two bytes for each claimed member would already be over 33 million bytes, so a small file
    // shows that the size comes from the data held.
    EXPECT_LT(saved.size(), 4096u);
    TLcfDataBase again;
    again.LoadFromMemory(saved);
    EXPECT_EQ(again.SaveToMemory(), saved);
}

TEST(DataBase, ATableGivenTwiceTakesTheLaterAndSavesStably)
{
    TLcfDataBase db;
    // The first chunk 19 empties the animations and the second replaces that with item 38 alone.
    db.LoadFromMemory(databaseFile({{19, bytes({0})}, {19, oneItem(38, {})}, {23, oneItem(2, {})}}));
    ASSERT_EQ(db.Animation.Count(), 1);
    // Item 1 is not added back, because the default item stands in only for a table the file
    // leaves out.
    EXPECT_EQ(db.Animation.ItemAt(0)->Number, 38);
    const Bytes saved = db.SaveToMemory();
    TLcfDataBase again;
    again.LoadFromMemory(saved);
    EXPECT_EQ(again.SaveToMemory(), saved);
}

TEST(DataBase, AnAnimationLoadedWithoutFramesHasTheDefaultTwenty)
{
    // Animation 1 has only a name; animation 2 brings a frame list with one frame, number 4.
    const std::vector<uint8_t> bytes = {2, 1, 1, 1, 'A', 0, 2, 12, 3, 1, 4, 0, 0};
    // The list is loaded by itself, without a database. Its bytes read: two items; item 1 with
    // chunk 1 of length 1, 'A', and an end marker; item 2 with chunk 12 of length 3, which holds
    // the count 1, frame number 4 and that frame's end marker.
    TLcfAnimation animations;
    TCatalogReader in(bytes);
    animations.LoadFromStream(in);
    ASSERT_EQ(animations.Count(), 2);
    EXPECT_EQ(animations.Get(1).Name, "A");
    ASSERT_EQ(animations.Get(1).FrameCount(), TLcfAnimationItem::kDefaultFrames);
    // Positions start at 0 and numbers at 1, so the twentieth frame is at position 19.
    EXPECT_EQ(animations.Get(1).Frames.ItemAt(19)->Number, 20);
    // A frame list from the file replaces the default twenty; it is not merged with them.
    ASSERT_EQ(animations.Get(2).FrameCount(), 1);
    EXPECT_EQ(animations.Get(2).Frames.ItemAt(0)->Number, 4);
}
