/*
 * Describes and resets a map event page: its condition, appearance, movement and script. The
 * condition and move route are nested objects with descriptions of their own, and the script is
 * handled by the base class.
 */
#include "runtime/database/LD_EventPage.h"

// The fields start at their defaults and the base has set up the script, so a new page needs no
// Clear (maps make thousands of them).
TLcfEventPageItem::TLcfEventPageItem(int32_t number) : TLcfBaseEventPageItem(number) {}

void TLcfEventPageItem::Describe(int32_t id, TCatalogVarData& d, bool forReading)
{
    switch (id) {
    case 2:
        d.Object(Condition).Named("condition");
        break;
    case 21:
        d.OptString(CharSetName).Named("charSetName");
        break;
    case 22:
        d.Int(CharSetIndex, 0).Named("charSetIndex");
        break;
    case 23:
        d.Byte(Direction).Named("direction");
        break;
    case 24:
        d.Int(Pattern, 1).Named("pattern");
        break;
    case 25:
        d.Byte(Transparent).Named("transparent");
        break;
    case 31:
        d.Byte(MoveType).Named("moveType");
        break;
    case 32:
        // The default here must equal the one in Clear: a frequency of 3 is not written, so on
        // loading it comes from Clear alone.
        d.Int(MoveFrequency, 3).Named("moveFrequency");
        break;
    case 33:
        d.Byte(Trigger).Named("trigger");
        break;
    case 34:
        d.Byte(Layer).Named("layer");
        break;
    case 35:
        d.Byte(NoOverlap).Named("noOverlap");
        break;
    case 36:
        d.Byte(AnimationType).Named("animationType");
        break;
    case 37:
        d.Int(MoveSpeed, 3).Named("moveSpeed");
        break;
    case 41:
        d.Object(MoveRoute).Named("moveRoute");
        break;
    case 51:
        // Same base helpers as for common events, under this record's own ids; the length again
        // comes before the block.
        DescribeScriptLength(d);
        break;
    case 52:
        DescribeScriptBlock(d);
        break;
    default:
        break;
    }
}

void TLcfEventPageItem::Clear()
{
    TLcfBaseEventPageItem::Clear();
    // Nested objects keep their own state, so they are cleared one by one along with the plain
    // fields.
    Condition.Clear();
    CharSetName.clear();
    CharSetIndex = 0;
    Direction = 2;
    Pattern = 1;
    Transparent = 0;
    MoveType = 0;
    MoveFrequency = 3;
    Trigger = 0;
    Layer = 0;
    NoOverlap = 0;
    AnimationType = 0;
    MoveSpeed = 3;
    MoveRoute.Clear();
}
