/*
 * Describes a common event's start settings and script; the script chunks and their clearing come
 * from the base class.
 */
#include "runtime/database/LD_CommonEvent.h"

void TLcfCommonEventItem::Describe(int32_t id, TCatalogVarData& d, bool)
{
    // clang-format off
    switch (id) {
    case 1: d.OptString(Name).Named("name"); break;
    case 11: d.Byte(StartTrigger).Named("trigger"); break;
    case 12: d.ByteDefault(HasSwitchCondition, 0).Named("hasSwitchCondition"); break;
    case 13: d.Int(ConditionSwitch, 1).Named("conditionSwitch"); break;
    // The length chunk has the lower id and so precedes the script block. The name is set once the
    // helper has described the chunk.
    case 21: DescribeScriptLength(d); d.Named("scriptLength"); break;
    case 22: DescribeScriptBlock(d); d.Named("script"); break;
    }
    // clang-format on
}

void TLcfCommonEventItem::Clear()
{
    TLcfBaseEventPageItem::Clear();
    StartTrigger = CallOnly;
    HasSwitchCondition = 0;
    ConditionSwitch = 1;
}
