/*
 * Fills the tables of a database with pseudo-random but repeatable content and returns it in saved
 * form. One Sequence is passed through all the loops, so the bytes depend on the exact order of
 * the draws as well as on the item counts. Numbers that point into another table are drawn from
 * the range that table is filled with.
 */
#include "bench/catalog_bench/GeneratedDataBase.h"

#include <string>

#include "runtime/database/LD_DataBase.h"

namespace {

// A linear congruential generator over 64 bits with a fixed start. Adding, removing or moving a
// single call changes all the values drawn after it, and with them the generated bytes.
class Sequence {
public:
    int32_t next(int32_t bound)
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat quickly, so the upper 31 are used. The result
        // lies between 0 and bound - 1, and bound must be positive.
        return static_cast<int32_t>((m_state >> 33) % static_cast<uint64_t>(bound));
    }
    std::string name(const char* prefix)
    {
        std::string text = prefix;
        // Two to nine characters, so 4 to 18 bytes follow the prefix.
        const int32_t length = 2 + next(8);
        for (int32_t i = 0; i < length; ++i) {
            // Shift-JIS katakana, two bytes each.
            text += static_cast<char>(0x83);
            text += static_cast<char>(0x40 + next(0x56));
        }
        return text;
    }

private:
    uint64_t m_state = 0x5eed;
};

void fillScript(TLcfEventScriptList& script, Sequence& random, int32_t lines)
{
    // Emptying the script first makes its final length exactly lines + 1, whatever it held before.
    script.Clear();
    for (int32_t i = 0; i < lines; ++i) {
        TLcfEventScriptLine& line = script.AddLine();
        // Codes are multiples of 10 from 10000 to 29990.
        line.Code = 10000 + random.next(2000) * 10;
        line.Indent = random.next(4);
        if (random.next(3) == 0) {
            line.Text = random.name("msg");
        }
        // The parameters need their size, 0 to 6, before the loop can fill them; the values run
        // from -100 to 4899.
        line.SetParamCount(random.next(7));
        for (int32_t& p : line.Parameters) {
            p = random.next(5000) - 100;
        }
    }
    // A last line left at its defaults closes the script, so a request for 25 lines gives 26.
    script.AddLine();
}

} // namespace

std::vector<uint8_t> GenerateLargeDataBase()
{
    Sequence random;
    TLcfDataBase db;
    constexpr int32_t kConditions = 1000;
    constexpr int32_t kAttributes = 1000;
    for (int32_t n = 1; n <= 2000; ++n) {
        TLcfPlayerItem& actor = db.Player.Item(n);
        actor.Name = random.name("A");
        actor.Title = random.name("T");
        actor.CharSet = random.name("C");
        actor.InitialLevel = 1 + random.next(10);
        for (int16_t& value : actor.StatCurves) {
            // At most 998, which fits the 16-bit field.
            value = static_cast<int16_t>(random.next(999));
        }
        for (int32_t k = 1; k <= 8; ++k) {
            actor.Learning.Item(k).Level = k * 5;
            // Skill numbers run from 1 to 3000, the size of the skill table filled below; changing
            // one count means changing the other.
            actor.Learning.Item(k).Skill = 1 + random.next(3000);
        }
        actor.ConditionCount = 20;
        // The value is drawn once per actor and copied into all 20 entries, so this line takes one
        // step of the sequence, not twenty.
        actor.ConditionRanks.assign(20, static_cast<uint8_t>(random.next(5)));
        actor.AttributeCount = 20;
        actor.AttributeRanks.assign(20, static_cast<uint8_t>(random.next(5)));
    }
    for (int32_t n = 1; n <= 3000; ++n) {
        TLcfSkillItem& skill = db.Skill.Item(n);
        skill.Name = random.name("S");
        skill.Description = random.name("D");
        // Two statements rather than one expression, so the order of the two draws is fixed.
        skill.Description += random.name("D");
        skill.SpCost = random.next(100);
        skill.BasePower = random.next(500);
        skill.Sound.Name = random.name("se");
        skill.ConditionCount = 30;
        skill.Conditions.assign(30, static_cast<uint8_t>(random.next(2)));
    }
    for (int32_t n = 1; n <= 3000; ++n) {
        TLcfItemItem& item = db.Item.Item(n);
        item.Name = random.name("I");
        item.Description = random.name("D");
        item.Description += random.name("D");
        item.ItemType = static_cast<uint8_t>(random.next(11));
        item.Price = random.next(10000);
        item.Bonus[0] = random.next(50);
        item.ActorCount = 40;
        item.Actors.assign(40, static_cast<uint8_t>(random.next(2)));
    }
    for (int32_t n = 1; n <= 2000; ++n) {
        TLcfMonsterItem& enemy = db.Monster.Item(n);
        enemy.Name = random.name("E");
        enemy.Picture = random.name("P");
        for (int32_t& stat : enemy.Stats) {
            stat = random.next(9999);
        }
        for (int32_t k = 1; k <= 6; ++k) {
            enemy.Actions.Item(k).ActKind = static_cast<uint8_t>(random.next(3));
            enemy.Actions.Item(k).SkillNumber = 1 + random.next(3000);
            enemy.Actions.Item(k).Rating = random.next(10);
        }
    }
    for (int32_t n = 1; n <= 2000; ++n) {
        TLcfMonGroupItem& troop = db.MonGroup.Item(n);
        troop.Name = random.name("G");
        for (int32_t k = 1; k <= 5; ++k) {
            // Within 1 to 2000, the numbers given to the monster table above.
            troop.Members.Item(k).Monster = 1 + random.next(2000);
            troop.Members.Item(k).X = random.next(320);
            troop.Members.Item(k).Y = random.next(240);
        }
        for (int32_t k = 1; k <= 2; ++k) {
            TLcfBattleEventPageItem& page = troop.Pages.Item(k);
            page.Trigger.Flags = static_cast<uint8_t>(random.next(128));
            // 2000 troops with two pages of 26 lines each make 104,000 script lines.
            fillScript(page.Script, random, 25);
        }
    }
    for (int32_t n = 1; n <= 1000; ++n) {
        db.Ground.Item(n).Name = random.name("F");
        db.Ground.Item(n).Damage = random.next(10);
    }
    for (int32_t n = 1; n <= kAttributes; ++n) {
        db.Attrib.Item(n).Name = random.name("At");
        db.Attrib.Item(n).Rates[0] = random.next(400);
    }
    for (int32_t n = 1; n <= kConditions; ++n) {
        db.Status.Item(n).Name = random.name("St");
        db.Status.Item(n).ActorMessage = random.name("M");
        db.Status.Item(n).Priority = random.next(100);
    }
    for (int32_t n = 1; n <= 1000; ++n) {
        TLcfAnimationItem& animation = db.Animation.Item(n);
        animation.Name = random.name("Anim");
        animation.Picture = random.name("B");
        for (int32_t k = 1; k <= 4; ++k) {
            // The timings fall on frames 3, 6, 9 and 12.
            animation.Timings.Item(k).Frame = k * 3;
            animation.Timings.Item(k).Sound.Name = random.name("se");
        }
        for (int32_t f = 1; f <= TLcfAnimationItem::kDefaultFrames; ++f) {
            for (int32_t c = 1; c <= 3; ++c) {
                TLcfAnimationCellItem& cell = animation.Frames.Item(f).Cells.Item(c);
                cell.Cell = random.next(25);
                // Offsets run from -50 to 49 on both axes, and the zoom below from 50 to 149.
                cell.X = random.next(100) - 50;
                cell.Y = random.next(100) - 50;
                cell.Zoom = 50 + random.next(100);
            }
        }
    }
    for (int32_t n = 1; n <= 500; ++n) {
        TLcfChipSetItem& chipset = db.ChipSet.Item(n);
        chipset.Name = random.name("Chip");
        chipset.Picture = random.name("Chip");
        for (int16_t& terrain : chipset.Terrain) {
            // Within 1 to 1000, the numbers filled in the Ground table.
            terrain = static_cast<int16_t>(1 + random.next(1000));
        }
        for (uint8_t& flags : chipset.LowerFlags) {
            flags = static_cast<uint8_t>(random.next(64));
        }
    }
    for (int32_t n = 1; n <= 5000; ++n) {
        db.Switch.Item(n).Name = random.name("sw");
        db.Variable.Item(n).Name = random.name("var");
    }
    for (int32_t n = 1; n <= 2000; ++n) {
        TLcfCommonEventItem& event = db.CommonEvent.Item(n);
        event.Name = random.name("CE");
        event.StartTrigger = static_cast<uint8_t>(3 + random.next(3));
        // 2000 events with 121 lines each make 242,000 lines, more than twice what the troop pages
        // hold.
        fillScript(event.Script, random, 120);
    }
    // The bound is inclusive: kLastId is itself an index into Texts.
    for (int32_t i = 0; i <= TLcfVocabulary::kLastId; ++i) {
        db.Vocabulary.Texts[static_cast<size_t>(i)] = random.name("V");
    }
    db.System.SystemGraphic = "System";
    return db.SaveToMemory();
}
