#pragma once

#include <cstdint>
#include <string>

// What the battle commands of event scripts ask of the running battle scene: a new backdrop and
// the end of the battle. The battle scene installs itself while it exists; without one (no
// battle scene built) the commands do nothing.
class TBattleControl {
public:
    virtual ~TBattleControl() = default;
    virtual void ChangeBackdrop(const std::string& name) = 0;
    // Ends the battle with result 3 (aborted); leaves the battle's frame loops.
    virtual void AbortBattle() = 0;
};

TBattleControl* BattleControl();
void SetBattleControl(TBattleControl* control);
