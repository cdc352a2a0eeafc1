// Saving asks each record's Describe only up to the class's LastChunkId, so a bound below an id
// the class knows would silently drop that field from every file written. This walks every
// record class the game reads or writes, from the database, the map tree, a map and the save
// data down through their nested records and lists, and asks each one every id up to 999, for
// reading and for saving.
#include <gtest/gtest.h>

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_set>

#include "runtime/battle/Monster.h"
#include "runtime/catalog/Catalog.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/SaveData.h"
#include "tests/state/StateTestSupport.h"

namespace {

std::string className(const TCatalogObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : mangled;
}

class ClassWalk {
public:
    void Visit(TCatalogObject& object)
    {
        if (!m_seen.insert(typeid(object)).second) {
            return;
        }
        if (auto* list = dynamic_cast<TCatalog*>(&object)) {
            // An item of the list's own class (a probe: the walk's objects are thrown away).
            Visit(list->Count() > 0 ? *list->ItemAt(0) : list->Item(1));
            return;
        }
        auto& record = dynamic_cast<TCatalogBaseItem&>(object);
        ++Records;
        for (int32_t id = 1; id <= TCatalogBaseItem::kLastSavedId; ++id) {
            for (const bool forReading : {true, false}) {
                TCatalogVarData d;
                record.Describe(id, d, forReading);
                if (d.Kind == TCatalogKind::Unknown) {
                    continue;
                }
                EXPECT_LE(id, record.LastChunkId())
                    << className(record) << " describes chunk " << id << (forReading ? " for reading" : " for saving");
                if (d.Kind == TCatalogKind::Object || d.Kind == TCatalogKind::ObjectAlt) {
                    Visit(*static_cast<TCatalogObject*>(d.Field));
                }
            }
        }
    }

    int Records = 0;

private:
    std::unordered_set<std::type_index> m_seen;
};

TEST(LastChunkId, NoRecordDescribesAnIdAboveItsBound)
{
    statetest::GameRig rig;
    TLcfMapTree tree;
    TLcfMap map;
    TLcfgSaveData data;
    ClassWalk walk;
    for (int32_t id = TLcfDataBase::kFirstTableId; id <= TLcfDataBase::kLastTableId; ++id) {
        walk.Visit(*rig.database->Table(id));
    }
    walk.Visit(tree);
    walk.Visit(tree.StartPosition);
    walk.Visit(map);
    for (int32_t id = TLcfgSaveData::kFirstChunk; id <= TLcfgSaveData::kLastChunk; ++id) {
        walk.Visit(*data.ChunkObject(id));
    }
    walk.Visit(data.Monster());
    walk.Visit(data.BattleScripter());
    // The walk reached the nested records too, not only the tables and chunks themselves.
    EXPECT_GT(walk.Records, 40);
}

} // namespace
