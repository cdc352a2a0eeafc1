#pragma once

// The numbers that tie the demo's database, maps and scripts together, named so that the
// descriptions read as a game: Switch::GateOpen rather than 1.
namespace demo {

namespace MapId {
inline constexpr int Town = 1, Plains = 2, Cave = 3, ElderHouse = 4;
inline constexpr int ForestArea = 5; // an area of the plains with its own encounters
} // namespace MapId

namespace Switch {
inline constexpr int GateOpen = 1, TownChest = 2, CaveChest = 3, LeverPulled = 4, GolemDefeated = 5, IntroSeen = 6,
                     CaveEntered = 7, Collapse = 8, HouseChest = 9, BorinJoined = 10, KiraJoined = 11;
inline constexpr int kCount = 11;
} // namespace Switch

namespace Variable {
inline constexpr int Guess = 1, Secret = 2, Talks = 3, Rumbles = 4;
inline constexpr int kCount = 4;
} // namespace Variable

namespace Actor {
inline constexpr int Aren = 1, Lysa = 2, Borin = 3, Kira = 4;
} // namespace Actor

namespace Item {
inline constexpr int Potion = 1, Ether = 2, Antidote = 3, BronzeSword = 4, IronSword = 5, WoodenShield = 6,
                     LeatherArmour = 7, Cap = 8, LuckyRing = 9, GateKey = 10, OakStaff = 11, HunterBow = 12,
                     Elixir = 13, PowerSeed = 14;
} // namespace Item

namespace Skill {
inline constexpr int Heal = 1, Fire = 2, Spark = 3, PowerStrike = 4, Rally = 5, Flee = 6;
} // namespace Skill

namespace Enemy {
inline constexpr int Slime = 1, Bat = 2, Wolf = 3, Ghost = 4, Golem = 5, Dragon = 6;
} // namespace Enemy

namespace Troop {
inline constexpr int Slimes = 1, Bats = 2, WolfPack = 3, Ghosts = 4, Golem = 5, Dragon = 6;
} // namespace Troop

namespace Condition {
inline constexpr int KnockedOut = 1, Poison = 2, Sleep = 3, Confusion = 4;
} // namespace Condition

namespace Attribute {
inline constexpr int Sword = 1, Fire = 2, Holy = 3;
} // namespace Attribute

namespace Animation {
inline constexpr int Slash = 1, Flame = 2, Sparkle = 3;
} // namespace Animation

namespace Common {
inline constexpr int TrapHurts = 1, CaveRumble = 2, Ending = 3;
} // namespace Common

// Character sheets and faces.
namespace Sheet {
inline constexpr const char* Heroes = "Heroes"; // 0 Aren, 1 Lysa, 2 Borin, 3 Kira
inline constexpr const char* Townsfolk =
    "Townsfolk"; // 0 shop keeper, 1 inn keeper, 2 elder, 3 girl, 4 guard, 5-7 villagers
inline constexpr const char* Creatures = "Creatures"; // 0 slime, 1 fire slime, 2 ghost, 3 bat, 6 stone guardian
inline constexpr const char* Vehicles = "Vehicles";   // 0 boat, 1 ship, 2 airship
inline constexpr const char* Faces = "Faces"; // 0-3 party, 4 shop keeper, 5 inn keeper, 6 elder, 7 girl, 8 guard
} // namespace Sheet

} // namespace demo
