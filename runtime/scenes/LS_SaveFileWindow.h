#pragma once

#include "runtime/scenes/GameWindows.h"

#include <array>

// One save slot on the save and load screens: the slot's title, and for a slot that holds a
// save the leader's name, level and HP and the faces of up to four members.
class TLcfSaveFileWindow : public TLcfWindow {
public:
    static constexpr int kFaces = 4;
    static constexpr int kFaceSize = 48;

    // Places the window, reads the slot's header and draws what it shows.
    void Prepare(int slot, bool saveMode);
    void Draw(TVelinBoard& board) override;

    int Slot() const { return m_slot; }
    // 0 when the slot is empty or unreadable.
    double SaveTime() const { return m_saveTime; }
    TVelinSheet& Face(int i) { return m_faces[static_cast<size_t>(i)]; }

private:
    std::array<TVelinSheet, kFaces> m_faces;
    int m_slot = 0;
    double m_saveTime = 0;
};
