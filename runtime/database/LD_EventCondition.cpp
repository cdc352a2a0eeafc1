/*
 * Ties the start conditions of an event page to chunks 1 to 8 and resets them; with no flag set
 * after Clear, the values count for nothing.
 */
#include "runtime/database/LD_EventCondition.h"

void TLcfEventCondition::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 1:
        d.Byte(Flags).Named("flags");
        break;
    case 2:
        // Left out when saving if it is 1, which Clear puts back before loading.
        d.Int(SwitchA, 1).Named("switchA");
        break;
    case 3:
        d.Int(SwitchB, 1).Named("switchB");
        break;
    case 4:
        d.Int(Variable, 1).Named("variable");
        break;
    case 5:
        d.Int(VariableValue, 0).Named("variableValue");
        break;
    case 6:
        d.Int(Item, 1).Named("item");
        break;
    case 7:
        d.Int(Actor, 0).Named("actor");
        break;
    case 8:
        d.Int(Timer, 0).Named("timer");
        break;
    default:
        break;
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
