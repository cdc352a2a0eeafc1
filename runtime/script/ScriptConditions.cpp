/*
 * Decides whether a branch condition holds, reading game state through the script services and
 * changing none of it. EvaluateCondition picks the test by p0 and hands actor tests to
 * actorCondition, which picks again by p2. An unknown kind or comparison is false, so the branch
 * takes its else path.
 */
#include "runtime/script/ScriptConditions.h"

#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

bool CompareValues(int32_t a, int32_t b, int32_t comparison)
{
    switch (comparison) {
    case 0:
        return a == b;
    case 1:
        return a >= b;
    case 2:
        return a <= b;
    case 3:
        return a > b;
    case 4:
        return a < b;
    case 5:
        return a != b;
    default:
        return false;
    }
}

namespace {

bool actorCondition(const TLcfScriptServices& services, const TLcfEventScriptLine& line)
{
    const int32_t actor = line.Param(1);
    // What p3 means depends on the test: a least level or HP, a skill, an item or a condition. The
    // name test uses the line's text instead.
    const int32_t value = line.Param(3);
    using Value = TLcfScriptServices::ActorValue;
    switch (line.Param(2)) {
    case 0:
        return services.HasMember(actor);
    case 1:
        return services.ActorName(actor) == line.Text;
    case 2:
        return services.Actor(actor, Value::Level) >= value;
    case 3:
        return services.Actor(actor, Value::Hp) >= value;
    case 4:
        return services.ActorKnowsSkill(actor, value);
    case 5:
        // One match among the five slots is enough, whichever slot it is in.
        for (int32_t slot = 0; slot < 5; ++slot) {
            if (services.ActorEquipment(actor, slot) == value) {
                return true;
            }
        }
        return false;
    case 6:
        return services.ActorHasCondition(actor, value);
    default:
        return false;
    }
}

} // namespace

bool EvaluateCondition(const TLcfgBaseScripter& scripter, const TLcfgScriptData& frame, const TLcfEventScriptLine& line)
{
    const TLcfScriptServices& services = ScriptServices();
    const int32_t p1 = line.Param(1);
    const int32_t p2 = line.Param(2);
    switch (line.Param(0)) {
    case 0:
        // Compares the switch with the wanted state: off with p2 1 is false == false, which holds.
        return services.Switch(p1) == (p2 == 0);
    case 1: {
        const int32_t other = p2 == 0 ? line.Param(3) : services.Variable(line.Param(3));
        return CompareValues(services.Variable(p1), other, line.Param(4));
    }
    case 2:
        // The limit itself meets both directions: with 30 seconds left and p1 30, either p2 gives
        // true. Gold works the same way.
        return p2 == 0 ? services.TimerSeconds() >= p1 : services.TimerSeconds() <= p1;
    case 3:
        return p2 == 0 ? services.Gold() >= p1 : services.Gold() <= p1;
    case 4: {
        // Equipped copies count as held, so an item with quantity 0 that one actor wears still
        // passes.
        const bool held = services.ItemQuantity(p1) > 0 || services.ItemEquippedCount(p1) > 0;
        return p2 == 0 ? held : !held;
    }
    case 5:
        return actorCondition(services, line);
    case 6: {
        TLcfScriptServices::CharacterFacts facts;
        if (!services.Facts(scripter.ReferencedId(p1), facts)) {
            RaiseCatalogError("無効なイベントが指定されました。");
        }
        // A p2 outside 0 to 3 is false whatever the character's facing.
        return p2 >= 0 && p2 <= 3 && facts.Facing == p2;
    }
    case 7:
        return services.RidesVehicle(p1);
    case 8:
        return frame.ActionStart != 0;
    case 9:
        return services.MusicLooped();
    default:
        return false;
    }
}
