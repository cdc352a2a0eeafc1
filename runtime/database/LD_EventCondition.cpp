#include "runtime/database/LD_EventCondition.h"

TLcfEventCondition::TLcfEventCondition()
{
    TLcfEventCondition::Clear();
}

void TLcfEventCondition::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1: d.Byte(Flags); break;
    case 2: d.Int(SwitchA, 1); break;
    case 3: d.Int(SwitchB, 1); break;
    case 4: d.Int(Variable, 1); break;
    case 5: d.Int(VariableValue, 0); break;
    case 6: d.Int(Item, 1); break;
    case 7: d.Int(Actor, 0); break;
    case 8: d.Int(Timer, 0); break;
    default: break;
    }
}

void TLcfEventCondition::Clear()
{
    Flags = 0;
    SwitchA = 1;
    SwitchB = 1;
    Variable = 1;
    VariableValue = 0;
    Item = 1;
    Actor = 1;
    Timer = 0;
}
