// What the demo's data refer to is there: every picture, tune and sound it names exists in the
// folder, every transfer lands inside an existing map, and every script is well formed. And the
// demo shows off the whole runtime: its scripts use every command family the interpreter has and
// reach every scene a player can meet.

#include "tests/demo/DemoSupport.h"

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/script/ScriptCommandFamilies.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;
using demotest::demoFolder;

// One asset name found in the data: the asset folder it belongs to, the file name without its
// extension, and the place that named it, which serves only the failure message. Duplicates are
// kept, so an asset used by several events occurs several times.
struct Reference {
    std::string folder;
    std::string name;
    std::string where;
};

// Loads the database, the map tree and the maps afresh for each test, since the test framework
// builds a new fixture and runs SetUp for every one of them. The tests only read what is loaded
// here.
class DemoData : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db.LoadFromFile((demoFolder() / TLcfDataBase::kFileName).string());
        m_tree.LoadFromFile((demoFolder() / TLcfMapTree::kFileName).string());
        // The tree decides which map files are opened. Node 0 and the area nodes are passed over,
        // as no map file is loaded for them; for the others the node's number gives the file name
        // and becomes the key in m_maps.
        for (int i = 0; i < m_tree.Count(); ++i) {
            const TLcfMapTreeItem& node = *m_tree.ItemAt(i);
            if (node.Number != 0 && !node.IsArea()) {
                auto map = std::make_unique<TLcfMap>();
                map->LoadFromFile((demoFolder() / TLcfMap::FileName(node.Number)).string());
                m_maps[node.Number] = std::move(map);
            }
        }
    }

    // Every script of the game with a name for messages.
    std::vector<std::pair<std::string, const TLcfEventScriptList*>> scripts() const
    {
        // The list holds pointers into m_db and the loaded maps, so it is good only while the
        // fixture lives and nothing is reloaded. The labels are more than message text: the test
        // of the hero's name picks the map scripts by the prefix "map ", so the two must change
        // together.
        std::vector<std::pair<std::string, const TLcfEventScriptList*>> all;
        for (int i = 0; i < m_db.CommonEvent.Count(); ++i) {
            all.emplace_back("common event " + std::to_string(i + 1), &m_db.CommonEvent.ItemAt(i)->Script);
        }
        for (int t = 0; t < m_db.MonGroup.Count(); ++t) {
            const TLcfMonGroupItem& troop = *m_db.MonGroup.ItemAt(t);
            // All pages of a troop get the same label, and so do the pages of a map event below: a
            // failure tells the troop or event, but not the page.
            for (int p = 0; p < troop.Pages.Count(); ++p) {
                all.emplace_back("troop " + std::to_string(troop.Number), &troop.Pages.ItemAt(p)->Script);
            }
        }
        for (const auto& [number, map] : m_maps) {
            for (int e = 0; e < map->Events.Count(); ++e) {
                const TLcfEventItem& event = *map->Events.ItemAt(e);
                for (int p = 0; p < event.Pages.Count(); ++p) {
                    all.emplace_back("map " + std::to_string(number) + " event " + event.Name,
                                     &event.Pages.ItemAt(p)->Script);
                }
            }
        }
        return all;
    }

    // Gathers names from the database, the tree, the maps and the script lines into one flat list,
    // so the asset test needs no knowledge of where names are kept. A further field or command
    // that names a file is checked only once it is added here.
    std::vector<Reference> references() const
    {
        std::vector<Reference> refs;
        auto add = [&](const char* folder, const std::string& name, const std::string& where) {
            // An empty name or "(OFF)" asks for no file. Dropping both here lets the callers pass
            // every field without looking at it first.
            if (!name.empty() && name != "(OFF)") {
                refs.push_back({folder, name, where});
            }
        };
        const TLcfSystem& s = m_db.System;
        add("Title", s.TitlePicture, "system");
        add("GameOver", s.GameOverPicture, "system");
        add("System", s.SystemGraphic, "system");
        add("Backdrop", s.BattleTestBackdrop, "system");
        for (const std::string& sheet : s.VehicleSheet) {
            add("CharSet", sheet, "vehicles");
        }
        for (const TLcfMusic& m : s.MusicSettings) {
            add("Music", m.Name, "system music");
        }
        for (const TLcfSound& snd : s.SoundSettings) {
            add("Sound", snd.Name, "system sounds");
        }
        for (int i = 0; i < m_db.Player.Count(); ++i) {
            add("CharSet", m_db.Player.ItemAt(i)->CharSet, "actor");
            add("FaceSet", m_db.Player.ItemAt(i)->FaceSet, "actor");
        }
        for (int i = 0; i < m_db.Monster.Count(); ++i) {
            add("Monster", m_db.Monster.ItemAt(i)->Picture, "enemy");
        }
        for (int i = 0; i < m_db.Ground.Count(); ++i) {
            add("Backdrop", m_db.Ground.ItemAt(i)->Backdrop, "terrain");
        }
        for (int i = 0; i < m_db.ChipSet.Count(); ++i) {
            add("ChipSet", m_db.ChipSet.ItemAt(i)->Picture, "chipset");
        }
        for (int i = 0; i < m_db.Animation.Count(); ++i) {
            const TLcfAnimationItem& a = *m_db.Animation.ItemAt(i);
            add("Battle", a.Picture, "animation");
            for (int t = 0; t < a.Timings.Count(); ++t) {
                add("Sound", a.Timings.ItemAt(t)->Sound.Name, "animation");
            }
        }
        for (int i = 0; i < m_db.Skill.Count(); ++i) {
            add("Sound", m_db.Skill.ItemAt(i)->Sound.Name, "skill");
        }
        for (int i = 0; i < m_tree.Count(); ++i) {
            const TLcfMapTreeItem& node = *m_tree.ItemAt(i);
            // The music name counts only in this mode; under another mode a name left in the field
            // is not looked up. The backdrop below has no such condition and relies on add() to
            // drop an empty name.
            if (node.MusicMode == TLcfMapTreeItem::kMusicPlay) {
                add("Music", node.Music.Name, "map tree");
            }
            add("Backdrop", node.BackdropName, "map tree");
        }
        for (const auto& [number, map] : m_maps) {
            if (map->PanoramaUsed) {
                add("Panorama", map->PanoramaName, "map " + std::to_string(number));
            }
            for (int e = 0; e < map->Events.Count(); ++e) {
                const TLcfEventItem& event = *map->Events.ItemAt(e);
                for (int p = 0; p < event.Pages.Count(); ++p) {
                    add("CharSet", event.Pages.ItemAt(p)->CharSetName, "event " + event.Name);
                }
            }
        }
        for (const auto& [where, script] : scripts()) {
            for (const TLcfEventScriptLine& line : *script) {
                // In these commands the line's text is the asset name and the code tells the
                // folder: code 11550 with the text "Door" becomes Sound/Door. Lines with other
                // codes add nothing.
                switch (line.Code) {
                case 10130:
                    add("FaceSet", line.Text, where);
                    break;
                case 11110:
                    add("Picture", line.Text, where);
                    break;
                case 11510:
                    add("Music", line.Text, where);
                    break;
                case 11550:
                    add("Sound", line.Text, where);
                    break;
                case 11560:
                    add("Movie", line.Text, where);
                    break;
                }
            }
        }
        return refs;
    }

    TLcfDataBase m_db;
    TLcfMapTree m_tree;
    std::map<int, std::unique_ptr<TLcfMap>> m_maps;
};

TEST_F(DemoData, EveryAssetTheDataNamesIsInTheFolder)
{
    // Folders not listed here take the picture extensions below. One match is enough, so a tune
    // "Town" is found as either Town.mid or Town.wav.
    const std::map<std::string, std::vector<std::string>> extensions = {
        {"Music", {".mid", ".wav"}}, {"Sound", {".wav"}}, {"Movie", {".avi", ".mpg"}}};
    const std::vector<Reference> refs = references();
    // Guards against an empty pass: if references() stopped finding names, the loop below would
    // check little or nothing and still succeed.
    EXPECT_GT(refs.size(), 60u);
    for (const Reference& ref : refs) {
        const auto it = extensions.find(ref.folder);
        const std::vector<std::string> exts =
            it != extensions.end() ? it->second : std::vector<std::string>{".bmp", ".png", ".xyz"};
        bool found = false;
        for (const std::string& ext : exts) {
            // The name is used exactly as the data spell it, so on a case-sensitive file system a
            // difference in capitals counts as a missing file.
            found = found || fs::exists(demoFolder() / ref.folder / (ref.name + ext));
        }
        EXPECT_TRUE(found) << ref.folder << "/" << ref.name << " named by " << ref.where;
    }
}

TEST_F(DemoData, TransfersAndEventsStayInsideTheirMaps)
{
    // Positions count from 0, so the width and height themselves are outside: on a map 20 wide, x
    // = 19 passes and x = 20 does not. The search result is tested first, because an unknown map
    // number must give false before the iterator is followed.
    auto inside = [&](int mapId, int x, int y) {
        const auto it = m_maps.find(mapId);
        return it != m_maps.end() && x >= 0 && y >= 0 && x < it->second->Width && y < it->second->Height;
    };
    const TLcfMapStartPosition& start = m_tree.StartPosition;
    EXPECT_TRUE(inside(start.PartyMap, start.PartyX, start.PartyY));
    EXPECT_TRUE(inside(start.BoatMap, start.BoatX, start.BoatY));
    EXPECT_TRUE(inside(start.ShipMap, start.ShipX, start.ShipY));
    EXPECT_TRUE(inside(start.AirshipMap, start.AirshipX, start.AirshipY));
    int transfers = 0;
    for (const auto& [where, script] : scripts()) {
        for (const TLcfEventScriptLine& line : *script) {
            // This command holds the target map, x and y in its first three parameters. The count
            // kept beside the check shows afterwards that transfers were really met.
            if (line.Code == 10810) {
                EXPECT_TRUE(inside(line.Param(0), line.Param(1), line.Param(2))) << where;
                ++transfers;
            }
        }
    }
    EXPECT_GE(transfers, 7);
    for (const auto& [number, map] : m_maps) {
        for (int e = 0; e < map->Events.Count(); ++e) {
            const TLcfEventItem& event = *map->Events.ItemAt(e);
            EXPECT_TRUE(inside(number, event.X, event.Y)) << event.Name;
        }
    }
}

// Block openers and their end lines, as the interpreter skips between them.
TEST_F(DemoData, EveryScriptIsWellFormed)
{
    // Each opener with the code that closes it. The pairs are written out because no fixed offset
    // links them: 12210 closes with 22210, but 10710 with 20713.
    const std::map<int, int> blockEnds = {{10140, 20141}, {12010, 22011}, {10710, 20713}, {10720, 20722},
                                          {10730, 20732}, {12210, 22210}, {13310, 23311}};
    for (const auto& [where, script] : scripts()) {
        // Must stop the test rather than just report, since the next line reads the line at
        // Count() - 1, which does not exist in an empty script.
        ASSERT_GT(script->Count(), 0) << where;
        const TLcfEventScriptLine& last = script->Line(script->Count() - 1);
        EXPECT_EQ(last.Code, 0) << where;
        EXPECT_EQ(last.Indent, 0) << where;
        // Used as a stack with the innermost open block at the back. Code 12010 at indent 0 pushes
        // (22011, 0); the lines inside stand at indent 1; then 22011 at indent 0 matches the back
        // entry and removes it.
        std::vector<std::pair<int, int>> open; // end code, indent
        int indent = 0;
        for (int i = 0; i < script->Count(); ++i) {
            const TLcfEventScriptLine& line = script->Line(i);
            // The indent may grow by one step from a line to the next, but may fall by several at
            // once when nested blocks end together.
            EXPECT_LE(line.Indent, indent + 1) << where << " line " << i;
            EXPECT_GE(line.Indent, 0) << where << " line " << i;
            // Only the innermost block can be closed. If an outer block's end comes first, it
            // matches nothing here, the inner entry stays on the stack, and the check after the
            // loop reports it.
            if (!open.empty() && line.Code == open.back().first) {
                EXPECT_EQ(line.Indent, open.back().second) << where << " line " << i;
                // Popped even when the indent was wrong, so one misplaced end line does not make
                // the following ones compare against the wrong block.
                open.pop_back();
            } else if (const auto it = blockEnds.find(line.Code); it != blockEnds.end()) {
                open.emplace_back(it->second, line.Indent);
            }
            indent = line.Indent;
        }
        EXPECT_TRUE(open.empty()) << where << ": a block is never closed";
    }
}


// The player names the hero at the start, so the people he meets on the maps call him by that
// name (the message code for it), never by the name the database starts him with.
TEST_F(DemoData, MapMessagesCallTheHeroByTheNameThePlayerChose)
{
    const std::string defaultName = m_db.Player.Get(1).Name;
    // An empty name would be found at position 0 of every text, and each message below would then
    // fail for no reason.
    ASSERT_FALSE(defaultName.empty());
    for (const auto& [where, script] : scripts()) {
        // rfind with start 0 can match only at the beginning, so this keeps the map scripts and
        // skips common events and troops.
        if (where.rfind("map ", 0) != 0) {
            continue;
        }
        for (const TLcfEventScriptLine& line : *script) {
            if (line.Code == 10110 || line.Code == 20110) {
                EXPECT_EQ(line.Text.find(defaultName), std::string::npos) << where << ": " << line.Text;
            }
        }
    }
}

// The codes the demo's scripts use, with where each was first seen.
std::map<int, std::string> codesUsed(const std::vector<std::pair<std::string, const TLcfEventScriptList*>>& scripts)
{
    std::map<int, std::string> used;
    for (const auto& [where, script] : scripts) {
        for (const TLcfEventScriptLine& line : *script) {
            // emplace leaves an existing entry alone, which is what keeps the first place a code
            // was seen.
            used.emplace(line.Code, where);
        }
    }
    return used;
}

TEST_F(DemoData, ScriptsUseEveryCommandFamily)
{
    const std::pair<const char*, void (*)(TLcfScriptCommandTable&)> families[] = {
        {"flow", RegisterFlowCommands},     {"message", RegisterMessageCommands},
        {"state", RegisterStateCommands},   {"actor", RegisterActorCommands},
        {"map", RegisterMapCommands},       {"screen", RegisterScreenCommands},
        {"battle", RegisterBattleCommands}, {"scene", RegisterSceneCommands},
        {"scene event", RegisterSceneEventCommands},
    };
    // Every family listed here: the whole table is the families' union.
    TLcfScriptCommandTable all;
    RegisterAllScriptCommands(all);
    const std::map<int, std::string> used = codesUsed(scripts());
    int registered = 0;
    for (const auto& [name, registerFamily] : families) {
        // A fresh table for each family, so the codes counted below are its own and not those of
        // the families before it.
        TLcfScriptCommandTable table;
        registerFamily(table);
        int familyCodes = 0;
        int familyUsed = 0;
        for (int32_t code = 0; code < TLcfScriptCommandTable::kCodes; ++code) {
            if (table.Find(code) != nullptr) {
                ++familyCodes;
                // One used command is enough for a family to pass; this does not ask for every
                // command of it.
                familyUsed += used.contains(code) ? 1 : 0;
            }
        }
        EXPECT_GT(familyCodes, 0) << name;
        EXPECT_GT(familyUsed, 0) << "no demo script uses a command of the " << name << " family";
        registered += familyCodes;
    }
    int inTable = 0;
    for (int32_t code = 0; code < TLcfScriptCommandTable::kCodes; ++code) {
        inTable += all.Find(code) != nullptr ? 1 : 0;
    }
    // Fails both ways: a family left out of the list makes the sum too small, and a code
    // registered by two families makes it too large. Families of 5 and 7 codes sharing one give 12
    // here against 11 in the full table.
    EXPECT_EQ(registered, inTable) << "a family of the command table is missing from this test";
}

// The scenes a player meets beside the field and the title, each through the command that opens
// it (the battle scene also through encounters, the menu also through the cancel key; the debug
// scene is for test play only).
TEST_F(DemoData, ScriptsReachEveryScene)
{
    const std::pair<const char*, int> openers[] = {
        {"battle", 10710}, {"shop", 10720},      {"name input", 10740}, {"save file", 11910},
        {"menu", 11950},   {"game over", 12420}, {"title", 12510},
    };
    const std::map<int, std::string> used = codesUsed(scripts());
    for (const auto& [scene, code] : openers) {
        // Looks only for the opening command in some script; no script is run, so whether a
        // player's choices lead there is not tested.
        EXPECT_TRUE(used.contains(code)) << "no demo script opens the " << scene << " scene (command " << code << ")";
    }
}

} // namespace
