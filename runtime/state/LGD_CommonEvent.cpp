/*
 * Keeps a parallel interpreter for each common event of the database and finds the common events
 * that start by themselves. Reset and LoadFromStream both empty the list and end by filling it
 * from the database, so a frame pass finds an item for each definition. Items hold no pointer to
 * their definition: RunParallel looks it up by number on each call.
 */
#include "runtime/state/LGD_CommonEvent.h"

#include "runtime/database/LD_CommonEvent.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/script/ScriptServices.h"

namespace {
// A definition without a condition passes without its switch being read.
bool switchConditionHolds(const TLcfCommonEventItem& definition)
{
    return !definition.HasSwitchCondition || ScriptServices().Switch(definition.ConditionSwitch);
}
} // namespace

void TLcfgCommonEventItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    if (id == 1) {
        d.Object(ParallelInterpreter).Named("parallelInterpreter");
    }
}

void TLcfgCommonEventItem::Clear()
{
    TCatalogItem::Clear();
    ParallelInterpreter.Clear();
}

void TLcfgCommonEvent::fillUp()
{
    if (const TLcfDataBase* database = TLcfDataBase::Current()) {
        for (int32_t i = 0; i < database->CommonEvent.Count(); ++i) {
            // Called for its effect: an item that the loaded list lacks is made, while one already
            // read keeps its frames.
            Item(database->CommonEvent.ItemAt(i)->Number);
        }
    }
}

void TLcfgCommonEvent::Reset()
{
    Clear();
    fillUp();
}

void TLcfgCommonEvent::LoadFromStream(TCatalogReader& stream)
{
    Clear();
    // Interpreters saved with another version of the database would run changed scripts from
    // the middle: such a save starts them afresh.
    if (ScriptServices().SavedCommonEventsMatch()) {
        TCatalogList::LoadFromStream(stream);
    }
    fillUp();
}

void TLcfgCommonEvent::RunParallel(TLcfgCommonEventItem& item)
{
    const TLcfDataBase* database = TLcfDataBase::Current();
    const TLcfCommonEventItem* definition = database ? database->CommonEvent.Find(item.Number) : nullptr;
    // Checked on every frame, so a switch turned off pauses the script between two frames and
    // leaves its stack alone.
    if (definition == nullptr || !switchConditionHolds(*definition) ||
        definition->StartTrigger != TLcfCommonEventItem::Parallel) {
        return;
    }
    TLcfgRegularScripter& interpreter = item.ParallelInterpreter;
    if (!interpreter.IsRunning()) {
        // Event id 0 stands where a map event passes its own number. A script that ran to its end
        // starts over on the next call.
        interpreter.StartScript(0, definition->Script);
    }
    interpreter.RunParallelFrame();
}

void TLcfgCommonEvent::RunParallelAll()
{
    // By index, as a script may not add or remove common events while they run.
    for (int32_t i = 0; i < Count(); ++i) {
        RunParallel(*ItemAt(i));
    }
}

bool IsActiveAutoStart(const TLcfCommonEventItem& definition)
{
    return definition.StartTrigger == TLcfCommonEventItem::AutoStart && definition.HasCommands() &&
           switchConditionHolds(definition);
}

const TLcfCommonEventItem* FirstActiveAutoStart()
{
    const TLcfDataBase* database = TLcfDataBase::Current();
    if (database == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < database->CommonEvent.Count(); ++i) {
        const TLcfCommonEventItem& item = *database->CommonEvent.ItemAt(i);
        // Database order decides between several active ones: the earliest hides the others until
        // its own condition fails.
        if (IsActiveAutoStart(item)) {
            return &item;
        }
    }
    return nullptr;
}
