#include <algorithm>
#include <vector>

#include "runtime/app/MainLoop.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/script/ScriptCommandFamilies.h"
#include "runtime/script/ScriptOperands.h"
#include "runtime/script/ScriptServices.h"
#include "runtime/script/Scripter.h"

// The actor commands: experience, levels, parameters, skills, equipment, HP, SP, conditions,
// full recovery, damage by formula, and the actor's name, title, sprite and face.

namespace {

using Scripter = TLcfgBaseScripter;
using Frame = TLcfgScriptData;
using Line = TLcfEventScriptLine;
using Value = TLcfScriptServices::ActorValue;

constexpr int32_t kSlots = 5;
constexpr int32_t kAllSlots = 5;

// The actors of p0: 0 every party member in party order, 1 actor p1, 2 the actor whose id is
// the value of variable p1. Each gets op(actor); then, in the field, the defeat check.
template <class Op> void forTargets(const Line& line, Op&& op)
{
    TLcfScriptServices& services = ScriptServices();
    std::vector<int32_t> actors;
    switch (line.Param(0)) {
    case 0:
        for (int32_t i = 0; i < services.PartySize(); ++i) {
            actors.push_back(services.PartyMember(i));
        }
        break;
    case 1:
        actors.push_back(line.Param(1));
        break;
    case 2:
        actors.push_back(services.Variable(line.Param(1)));
        break;
    }
    for (int32_t actor : actors) {
        op(services, actor);
    }
    if (services.SceneNumber() == SceneNumber::Field) {
        services.CheckPartyDefeat();
    }
}

// p3/p4: the amount, a constant or the value of a variable.
int32_t amount(const Line& line)
{
    return ValueFrom(line.Param(3), line.Param(4));
}

void experience(Scripter&, Frame&, const Line& line)
{
    const int32_t n = amount(line);
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.GainExperience(actor, n, line.Param(5) != 0);
        } else {
            services.LoseExperience(actor, n);
        }
    });
}

void level(Scripter&, Frame&, const Line& line)
{
    const int32_t n = amount(line);
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.GainLevels(actor, n, line.Param(5) != 0);
        } else {
            services.LoseLevels(actor, n);
        }
    });
}

void parameters(Scripter&, Frame&, const Line& line)
{
    const int32_t n = ValueFrom(line.Param(4), line.Param(5));
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        // Lowering by -2^31 would overflow; the bonus is clamped to -999 ... 999 anyway.
        const int32_t change = line.Param(2) == 0 ? n : (n == INT32_MIN ? INT32_MAX : -n);
        services.ChangeBonus(actor, line.Param(3), change);
    });
}

void skills(Scripter&, Frame&, const Line& line)
{
    const int32_t skill = amount(line);
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.LearnSkill(actor, skill);
        } else {
            services.ForgetSkill(actor, skill);
        }
    });
}

// The slot an item goes into: the one of its type, or for a second weapon slot 1 (see below);
// -1 for an item that is not equipment.
int32_t slotFor(const TLcfScriptServices& services, int32_t actor, int32_t item)
{
    const TLcfDataBase* database = TLcfDataBase::Current();
    const TLcfItemItem* definition = database ? database->Item.Find(item) : nullptr;
    if (definition == nullptr || definition->ItemType < TLcfItemItem::Weapon || definition->ItemType > 5) {
        return -1;
    }
    const int32_t slot = definition->ItemType - TLcfItemItem::Weapon;
    if (slot != 0) {
        return slot;
    }
    // A weapon goes into the second hand of a two-weapon actor when the first holds a one-handed
    // weapon, the second is free and the new weapon is one-handed too.
    const TLcfPlayerItem* hero = database->Player.Find(actor);
    const TLcfItemItem* first = database->Item.Find(services.ActorEquipment(actor, 0));
    const bool firstIsOneHandedWeapon =
        first != nullptr && first->ItemType == TLcfItemItem::Weapon && first->TwoHanded == 0;
    if (hero != nullptr && hero->TwoWeapons && firstIsOneHandedWeapon && services.ActorEquipment(actor, 1) == 0 &&
        definition->TwoHanded == 0) {
        return 1;
    }
    return 0;
}

void equipment(Scripter&, Frame&, const Line& line)
{
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            const int32_t item = amount(line);
            const int32_t slot = slotFor(services, actor, item);
            if (slot >= 0) {
                services.Equip(actor, slot, item);
            }
        } else if (line.Param(2) == 1) {
            const int32_t slot = line.Param(3);
            if (slot == kAllSlots) {
                for (int32_t i = 0; i < kSlots; ++i) {
                    services.Equip(actor, i, 0);
                }
            } else if (slot >= 0 && slot < kSlots) {
                services.Equip(actor, slot, 0);
            }
        }
    });
}

void hp(Scripter&, Frame&, const Line& line)
{
    const int32_t n = amount(line);
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.HealHp(actor, n);
        } else {
            services.DamageHp(actor, n, line.Param(5) != 0);
        }
    });
}

void sp(Scripter&, Frame&, const Line& line)
{
    const int32_t n = amount(line);
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.GainSp(actor, n);
        } else {
            services.LoseSp(actor, n);
        }
    });
}

void conditions(Scripter&, Frame&, const Line& line)
{
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        if (line.Param(2) == 0) {
            services.AddCondition(actor, line.Param(3));
        } else {
            services.RemoveCondition(actor, line.Param(3));
        }
    });
}

void fullRecovery(Scripter&, Frame&, const Line& line)
{
    forTargets(line, [](TLcfScriptServices& services, int32_t actor) { services.FullRecovery(actor); });
}

void damage(Scripter&, Frame&, const Line& line)
{
    forTargets(line, [&](TLcfScriptServices& services, int32_t actor) {
        // In 64 bits: the factors come from the script and may be as large as it likes.
        int64_t d = int64_t{line.Param(2)} - int64_t{line.Param(3)} * services.Actor(actor, Value::Defence) / 400 -
                    int64_t{line.Param(4)} * services.Actor(actor, Value::Mind) / 800;
        d = std::clamp<int64_t>(d, 0, INT32_MAX);
        if (line.Param(5) > 0) {
            const int64_t c = std::clamp<int64_t>(d * line.Param(5) / 10, 1, INT32_MAX - 1);
            d += services.Random(static_cast<int32_t>(c + 1)) - c / 2;
        }
        const int32_t result = static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
        if (line.Param(6) != 0) {
            services.SetVariable(line.Param(7), result);
        }
        services.DamageHp(actor, result, true);
    });
}

void name(Scripter&, Frame&, const Line& line)
{
    ScriptServices().SetActorName(line.Param(0), line.Text);
}

void title(Scripter&, Frame&, const Line& line)
{
    ScriptServices().SetActorTitle(line.Param(0), line.Text);
}

void sprite(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    services.SetActorSprite(line.Param(0), line.Text, line.Param(1), line.Param(2) != 0);
    services.RefreshPlayerSprite();
}

void face(Scripter&, Frame&, const Line& line)
{
    TLcfScriptServices& services = ScriptServices();
    services.SetActorFace(line.Param(0), line.Text, line.Param(1));
    services.ReloadPartyFaces();
}

} // namespace

void RegisterActorCommands(TLcfScriptCommandTable& table)
{
    table.Register(10410, experience);
    table.Register(10420, level);
    table.Register(10430, parameters);
    table.Register(10440, skills);
    table.Register(10450, equipment);
    table.Register(10460, hp);
    table.Register(10470, sp);
    table.Register(10480, conditions);
    table.Register(10490, fullRecovery);
    table.Register(10500, damage);
    table.Register(10610, name);
    table.Register(10620, title);
    table.Register(10630, sprite);
    table.Register(10640, face);
}
