#pragma once

// A small synthetic world for the movement, page and trigger tests: a database with one chipset
// and four terrains, a map drawn as rows of characters, a map tree, and the map state with the
// player character and the three vehicles connected to it.
//
// Lower layer: '.' floor (terrain 1), '~' shallow water (terrain 2, boat and ship), '=' deep sea
// (terrain 3, ship only), '#' wall (terrain 1, no passage), ',' poison floor (terrain 4).
// Upper layer (second picture, same size): ' ' nothing, 'T' a blocking tile, 'C' a counter,
// '^' an "above" tile that lets every direction pass, 'v' a one-way tile passable only downward.

#include <map>
#include <string>
#include <vector>

#include "runtime/database/LD_DataBase.h"
#include "runtime/database/LD_Map.h"
#include "runtime/database/LD_MapTree.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"

namespace worldtest {

constexpr int32_t kFloor = 5000, kWater = 5001, kSea = 5002, kWall = 5003, kPoison = 5004;
constexpr int32_t kNoUpper = 10000, kBlock = 10001, kCounter = 10002, kAbove = 10003, kOneWay = 10004;

// Services with switches, variables and items in maps, a fixed random value and a log.
class FakeServices : public MapServices {
public:
    bool Switch(int32_t id) const override { return switches.count(id) != 0 && switches.at(id); }
    void SetSwitch(int32_t id, bool on) override { switches[id] = on; }
    int32_t Variable(int32_t id) const override { return variables.count(id) != 0 ? variables.at(id) : 0; }
    bool ItemHeldOrEquipped(int32_t item) const override { return items.count(item) != 0; }
    bool ActorInParty(int32_t actor) const override { return actors.count(actor) != 0; }
    int32_t TimerSeconds() const override { return timer; }
    bool InterpreterRunning() const override { return running; }
    bool MessageVisible() const override { return messageVisible; }
    uint8_t SceneNumber() const override { return scene; }
    void SetSceneNumber(uint8_t number) override { scene = number; }
    int InputDirection() const override { return direction; }
    bool Triggered(uint16_t buttons) const override { return (triggered & buttons) != 0; }
    bool Pressed(uint16_t buttons) const override { return (pressed & buttons) != 0; }
    bool TestPlay() const override { return testPlay; }
    int32_t Random(int32_t n) override;
    void LoadMapFile(TLcfMap& file, int32_t id) override
    {
        file.SetNumber(id);
        ++mapLoads;
    }
    void StartBattle(int32_t troop, const std::string& backdrop) override
    {
        battles.push_back(troop);
        scene = 2;
    }
    void StartVehicleMusic(int32_t kind) override { log.push_back("vehicle music " + std::to_string(kind)); }
    void RestoreVehicleMusic() override { log.push_back("music"); }
    void PlayMusic(const TLcfMusic& music, bool fadeIn) override { log.push_back("music"); }
    bool TerrainDamage(int32_t amount) override
    {
        damage += amount;
        return amount > 0;
    }
    void FlashScreen(int32_t red, int32_t green, int32_t blue, int32_t strength, int32_t frames) override
    {
        log.push_back("flash");
    }
    void PartyStepped() override { ++steps; }

    std::map<int32_t, bool> switches;
    std::map<int32_t, int32_t> variables;
    std::map<int32_t, bool> items;
    std::map<int32_t, bool> actors;
    int32_t timer = 0;
    bool running = false;
    bool messageVisible = false;
    uint8_t scene = 0;
    int direction = 0;
    uint16_t triggered = 0;
    uint16_t pressed = 0;
    bool testPlay = false;
    int32_t randomValue = 0;
    int mapLoads = 0;
    int steps = 0;
    int32_t damage = 0;
    std::vector<int32_t> battles;
    std::vector<std::string> log;
};

inline int32_t FakeServices::Random(int32_t n)
{
    return n <= 0 ? 0 : std::min(randomValue, n - 1);
}

// A move route command without parameters.
inline TLcfMoveRouteItem RouteCommand(int32_t code)
{
    TLcfMoveRouteItem command;
    command.Code = code;
    return command;
}

class World {
public:
    // Rows of the lower layer and (optionally) of the upper layer; the map is as large as they.
    explicit World(const std::vector<std::string>& lower, const std::vector<std::string>& upper = {}, uint8_t wrap = 0);

    // Adds an event with one page at (x, y); returns its page for more settings.
    TLcfEventPageItem& AddEvent(int32_t id, int32_t x, int32_t y, uint8_t layer = 1, uint8_t trigger = 0);
    // A script of one line besides the end line, so that the page can start.
    static void GiveScript(TLcfEventPageItem& page);
    // Rebuilds the event states from the map file (a fresh map load with the player at (x, y)).
    void Enter(int32_t x, int32_t y);
    // One frame of the world: every character updated in the map's order.
    void Frame();
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    TLcfgEventItem& Event(int32_t id) { return state.Events.ById(id); }

    TLcfDataBase database;
    TLcfMap file;
    TLcfMapTree tree;
    FakeServices services;
    TLcfgMap state;
    TLcfgParty party;
    TLcfgShip boat{TLcfgShip::kBoat};
    TLcfgShip ship{TLcfgShip::kShip};
    TLcfgShip airship{TLcfgShip::kAirship};
};

} // namespace worldtest
