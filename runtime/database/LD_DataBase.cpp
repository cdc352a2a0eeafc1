/*
 * Holds the fifteen tables of the game database and moves them between memory and the file format.
 * Loading resets the tables, checks the magic, then hands each chunk's payload to the table with
 * that id. Saving first caps the condition and attribute counts, then writes the tables in id
 * order. Construction and destruction also maintain the process-wide current database, each
 * instance remembering the one before it.
 */
#include "runtime/database/LD_DataBase.h"
#include "runtime/platform/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "runtime/platform/Exception.h"

namespace {

TLcfDataBase* g_current = nullptr;

template <class TList> void oneDefaultItem(TList& list)
{
    // Without this, an existing item 1 would keep its values and other items would remain.
    list.Clear();
    list.Item(1);
}

} // namespace

TLcfDataBase::TLcfDataBase() : m_previous(g_current)
{
    // The tables are filled before the database becomes reachable through Current().
    SetDefaults();
    g_current = this;
}

TLcfDataBase::~TLcfDataBase()
{
    // Destroying a database that is no longer current leaves the newer one in place. Handing back
    // m_previous relies on databases ending in reverse order of creation.
    if (g_current == this) {
        g_current = m_previous;
    }
}

TLcfDataBase* TLcfDataBase::Current()
{
    return g_current;
}

void TLcfDataBase::SetDefaults()
{
    oneDefaultItem(Player);
    oneDefaultItem(Skill);
    oneDefaultItem(Item);
    oneDefaultItem(Monster);
    oneDefaultItem(MonGroup);
    oneDefaultItem(Ground);
    oneDefaultItem(Attrib);
    oneDefaultItem(Status);
    oneDefaultItem(Animation);
    oneDefaultItem(ChipSet);
    Vocabulary.Clear();
    System.Clear();
    oneDefaultItem(Switch);
    oneDefaultItem(Variable);
    oneDefaultItem(CommonEvent);
}

TCatalogObject* TLcfDataBase::Table(int32_t id)
{
    // clang-format off
    switch (id) {
    case 11: return &Player;
    case 12: return &Skill;
    case 13: return &Item;
    case 14: return &Monster;
    case 15: return &MonGroup;
    case 16: return &Ground;
    case 17: return &Attrib;
    case 18: return &Status;
    case 19: return &Animation;
    case 20: return &ChipSet;
    case 21: return &Vocabulary;
    case 22: return &System;
    case 23: return &Switch;
    case 24: return &Variable;
    case 25: return &CommonEvent;
    default: return nullptr;
    }
    // clang-format on
}

const char* TLcfDataBase::TableName(int32_t id)
{
    static const char* const kNames[] = {"actors",     "skills",     "items",      "enemies",    "troops",
                                         "terrain",    "attributes", "conditions", "animations", "chipsets",
                                         "vocabulary", "system",     "switches",   "variables",  "commonEvents"};
    // The names stand in id order, so 19 gives kNames[8], "animations". A new table needs its
    // place here, in Table and in the id limits.
    return id >= kFirstTableId && id <= kLastTableId ? kNames[id - kFirstTableId] : nullptr;
}

void TLcfDataBase::LoadFromFile(const std::string& path)
{
    // Reading comes first: if it raises, the tables are still as they were.
    const std::vector<uint8_t> file = ReadWholeFile(path);
    LoadFromMemory(file);
}

void TLcfDataBase::LoadFromMemory(std::span<const uint8_t> file)
{
    // Resets before the magic is checked, so a file with the wrong magic leaves defaults and not
    // the former contents.
    SetDefaults();
    TCatalogReader in(file);
    if (ReadString(in) != kMagic) {
        RaiseReadError();
    }
    while (!in.AtEnd()) {
        const uint32_t id = ReadNumber(in);
        const uint32_t length = ReadNumber(in);
        // Taken even when the id has no table, so that an unknown chunk is passed over by its
        // length.
        TCatalogReader payload = in.Sub(length);
        if (TCatalogObject* table = Table(static_cast<int32_t>(id))) {
            table->LoadFromStream(payload);
        }
    }
}

void TLcfDataBase::limitArraysToTables()
{
    const int32_t conditions = Status.Count();
    const int32_t attributes = Attrib.Count();
    // Only lowers a count: with 10 conditions, 12 becomes 10 and 4 stays 4. The arrays themselves
    // keep their size, but the counts in the loaded records do change.
    auto limit = [](int32_t& count, int32_t most) { count = std::min(count, most); };
    for (int32_t i = 0; i < Player.Count(); ++i) {
        limit(Player.ItemAt(i)->ConditionCount, conditions);
        limit(Player.ItemAt(i)->AttributeCount, attributes);
    }
    for (int32_t i = 0; i < Skill.Count(); ++i) {
        limit(Skill.ItemAt(i)->ConditionCount, conditions);
        limit(Skill.ItemAt(i)->AttributeCount, attributes);
    }
    for (int32_t i = 0; i < Item.Count(); ++i) {
        limit(Item.ItemAt(i)->ConditionCount, conditions);
        limit(Item.ItemAt(i)->AttributeCount, attributes);
    }
    for (int32_t i = 0; i < Monster.Count(); ++i) {
        limit(Monster.ItemAt(i)->ConditionCount, conditions);
        limit(Monster.ItemAt(i)->AttributeCount, attributes);
    }
}

std::vector<uint8_t> TLcfDataBase::SaveToMemory()
{
    limitArraysToTables();
    TCatalogWriter out;
    WriteString(out, kMagic);
    for (int32_t id = kFirstTableId; id <= kLastTableId; ++id) {
        // Each table goes to its own writer first, because its length must stand before its bytes.
        TCatalogWriter table;
        Table(id)->SaveToStream(table);
        WriteNumber(out, static_cast<uint32_t>(id));
        WriteNumber(out, static_cast<uint32_t>(table.Size()));
        out.WriteBytes(table.Bytes());
    }
    return out.Take();
}

void TLcfDataBase::SaveToFile(const std::string& path)
{
    const std::vector<uint8_t> bytes = SaveToMemory();
    WriteWholeFile(path, bytes);
}
