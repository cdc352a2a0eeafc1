#pragma once

// The game state the shop, name and debug scenes work on: a small database of items and actors,
// a real save data over it, the fake scene environment, a display and the input.

#include "runtime/app/MainLoop.h"
#include "runtime/battle/Player.h"
#include "runtime/battle/PlayerItem.h"
#include "runtime/database/LD_DataBase.h"
#include "runtime/state/LGD_PartyInfo.h"
#include "runtime/state/LGD_System.h"
#include "runtime/state/SaveData.h"
#include "tests/scenes/SceneRig.h"

#include <memory>

struct GameStateRig {
    EnvironmentScope scope;
    DisplayRig display;
    InputRig input;
    TLcfDataBase database;
    std::unique_ptr<TLcfgSaveData> data;
    FakeEnvironment& env = scope.environment;

    GameStateRig()
    {
        database.Item.Clear();
        database.Player.Clear();
    }
    // An item numbered in the order added.
    TLcfItemItem& item(const char* name, int price, uint8_t type = TLcfItemItem::Ordinary)
    {
        TLcfItemItem& it = database.Item.Add();
        it.Name = name;
        it.Description = std::string(name) + " help";
        it.Price = price;
        it.ItemType = type;
        return it;
    }
    TLcfPlayerItem& actor(const char* name)
    {
        TLcfPlayerItem& a = database.Player.Add();
        a.Name = name;
        return a;
    }
    // The save data over the database as it is now.
    void start() { data = std::make_unique<TLcfgSaveData>(); }
    TLcfgPartyInfo& party() { return data->PartyInfo(); }
    // The sounds heard since the last call.
    std::vector<SystemSound> heard()
    {
        std::vector<SystemSound> sounds = env.sounds;
        env.sounds.clear();
        return sounds;
    }

    // Whether a contents rectangle of a window holds ink of the colour (palette 40 + colour).
    static bool hasColour(TLcfWindow& window, const TRect& r, int colour)
    {
        for (int y = r.Top; y < r.Bottom; ++y) {
            for (int x = r.Left; x < r.Right; ++x) {
                if (window.Contents().Row(y)[x] == 40 + colour) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Drives a scene frame by frame with key taps (pressed for one frame, let go the next).
template <typename Scene> struct SceneDriver {
    GameStateRig& rig;
    Scene& scene;

    void frame()
    {
        rig.input.frame();
        scene.Update();
    }
    void tap(int key)
    {
        rig.input.keys.setDown(key, true);
        frame();
        rig.input.keys.setDown(key, false);
        frame();
    }
    void taps(int key, int times)
    {
        for (int i = 0; i < times; ++i) {
            tap(key);
        }
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }
};
