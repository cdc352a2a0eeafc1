/*
 * Turns the parameters of a script line into the number a command works with. VariableOperand
 * picks a source by p4, reads p5 and p6 as that source needs, and hands actors, characters,
 * party-wide values and enemies to the helpers, which ask the script services for the value at the
 * time of the call. Selectors outside the known ranges give 0, but a character that cannot be
 * found raises an error.
 */
#include "runtime/script/ScriptOperands.h"

#include <algorithm>
#include <cstdint>

#include "runtime/database/LD_EventScript.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

int32_t ValueFrom(int32_t selector, int32_t value)
{
    return selector == 1 ? ScriptServices().Variable(value) : value;
}

namespace {

int32_t actorOperand(const TLcfScriptServices& services, int32_t actor, int32_t what)
{
    using Value = TLcfScriptServices::ActorValue;
    // The order is the script's numbering: 0 reads Level, 4 MaxHp, 9 Agility. Moving an entry
    // changes what existing scripts read.
    static constexpr Value kValues[] = {Value::Level, Value::Experience, Value::Hp,      Value::Sp,   Value::MaxHp,
                                        Value::MaxSp, Value::Attack,     Value::Defence, Value::Mind, Value::Agility};
    if (what >= 0 && what < 10) {
        return services.Actor(actor, kValues[what]);
    }
    // Equipment slots follow the ten values, so 12 asks for slot 2.
    if (what >= 10 && what <= 14) {
        return services.ActorEquipment(actor, what - 10);
    }
    return 0;
}

int32_t characterOperand(const TLcfgBaseScripter& scripter, const TLcfScriptServices& services, int32_t reference,
                         int32_t what)
{
    TLcfScriptServices::CharacterFacts facts;
    // The lookup comes before the switch, so a missing character raises the error even for a kind
    // of value that would give 0.
    if (!services.Facts(scripter.ReferencedId(reference), facts)) {
        RaiseCatalogError("無効なイベントが指定されました。");
    }
    switch (what) {
    case 0:
        return facts.MapId;
    case 1:
        return facts.X;
    case 2:
        return facts.Y;
    case 3: {
        // As the number pad shows them: 8 up, 6 right, 2 down, 4 left.
        static constexpr int32_t kPad[] = {8, 6, 2, 4};
        // A facing of 1 gives 6; one outside 0 to 3 gives 0 instead of indexing past the table.
        return facts.Facing >= 0 && facts.Facing < 4 ? kPad[facts.Facing] : 0;
    }
    case 4:
        return facts.ScreenX;
    case 5:
        return facts.ScreenY;
    default:
        return 0;
    }
}

int32_t otherOperand(const TLcfScriptServices& services, int32_t what)
{
    using Counter = TLcfScriptServices::Counter;
    switch (what) {
    case 0:
        return services.Gold();
    case 1:
        return services.TimerSeconds();
    case 2:
        return services.PartySize();
    case 3:
        return services.SaveCount();
    case 4:
        return services.PartyCounter(Counter::Battles);
    case 5:
        return services.PartyCounter(Counter::Victories);
    case 6:
        return services.PartyCounter(Counter::Defeats);
    case 7:
        return services.PartyCounter(Counter::Escapes);
    case 8:
        return services.MidiTick();
    default:
        return 0;
    }
}

int32_t enemyOperand(const TLcfScriptServices& services, int32_t position, int32_t what)
{
    using Value = TLcfScriptServices::EnemyValue;
    // Level and experience are absent here, so the numbers differ from the actor's: Hp is 0 here
    // and 2 there.
    static constexpr Value kValues[] = {Value::Hp,     Value::Sp,      Value::MaxHp, Value::MaxSp,
                                        Value::Attack, Value::Defence, Value::Mind,  Value::Agility};
    return what >= 0 && what < 8 ? services.Enemy(position, kValues[what]) : 0;
}

} // namespace

int32_t VariableOperand(const TLcfgBaseScripter& scripter, const TLcfEventScriptLine& line)
{
    TLcfScriptServices& services = ScriptServices();
    const int32_t p5 = line.Param(5);
    const int32_t p6 = line.Param(6);
    switch (line.Param(4)) {
    case 0:
        return p5;
    case 1:
        return services.Variable(p5);
    case 2:
        // With p5 = 7 and variable 7 holding 12, this reads variable 12.
        return services.Variable(services.Variable(p5));
    case 3: {
        // The bounds may come in either order: 5 and 2 give low 2, high 5 and span 4. The 64-bit
        // types matter because the full range spans 2^32, which overflows 32 bits.
        const int64_t low = std::min(p5, p6);
        const int64_t high = std::max(p5, p6);
        const int64_t span = high - low + 1;
        if (span > INT32_MAX) {
            // Wider than one draw can reach (the limits near -2^31 and 2^31 - 1): two 16-bit
            // draws make 32 bits, and a value past the span is drawn again.
            for (;;) {
                const int64_t r = (int64_t{services.Random(65536)} << 16) | services.Random(65536);
                // Drawing again, rather than taking a remainder, keeps every value equally likely.
                // The span is at least 2^31 here, so a draw is accepted at least half the time on
                // average.
                if (r < span) {
                    return static_cast<int32_t>(low + r);
                }
            }
        }
        return static_cast<int32_t>(low + services.Random(static_cast<int32_t>(span)));
    }
    case 4:
        if (p6 == 0) {
            return services.ItemQuantity(p5);
        }
        return p6 == 1 ? services.ItemEquippedCount(p5) : 0;
    case 5:
        return actorOperand(services, p5, p6);
    case 6:
        return characterOperand(scripter, services, p5, p6);
    case 7:
        return otherOperand(services, p5);
    case 8:
        return enemyOperand(services, p5, p6);
    default:
        return 0;
    }
}
