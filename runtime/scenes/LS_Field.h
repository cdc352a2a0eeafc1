#pragma once

#include <cstdint>
#include <vector>

#include "runtime/scenes/GameWindows.h"

class TLcfgCharacter;
class TLcfgCommonEvent;
class TLcfgMap;
class TLcfgPanorama;
class TLcfgPicture;
class TLcfgScreen;
class TLcfgScripter;
class TLcfMessageWindow;

// The game-state objects the field works on. The save data owns them; the main form hands them
// over. A part that is missing is left out of the frame (the map state is the only one needed).
struct TLcfFieldParts {
    TLcfgMap* Map = nullptr; // with the player character, the vehicles and the map services
    TLcfgScripter* Scripter = nullptr;
    TLcfgCommonEvent* CommonEvents = nullptr;
    TLcfMessageWindow* Message = nullptr;
    TLcfgScreen* Screen = nullptr;
    TLcfgPicture* Pictures = nullptr;
    TLcfgPanorama* Panorama = nullptr;
};

// Scene 0: the map on which the player walks. Its update advances the whole world in a fixed
// order; its draw composes panorama, tiles, characters, effects, pictures, the message window and
// the timer. It also runs the sequences that leave or re-enter the map: the battle start, a
// transfer of the player character, the inn, and the check for a defeated party.
class TLcfFieldScene : public TLcfScene {
public:
    TLcfFieldScene(TVelinDraw& draw, TLcfFieldParts parts);

    void SetParts(TLcfFieldParts parts) { m_parts = parts; }
    const TLcfFieldParts& Parts() const { return m_parts; }

    // The scene's reset.
    void Initialize() override;
    void Update() override { UpdateField(); }
    void Draw(TVelinBoard& board) override;
    bool MustDraw() const override { return ForceDraw; }
    TPoint TransitionCentre() const override;

    void UpdateField();
    void RequestTransfer(int32_t map, int32_t x, int32_t y);
    void PerformTransfer();
    // A move of the player character (and the vehicle it rides) to another map that a parallel
    // process asked for; carried out once the update is over, just before a transfer would be.
    void RequestPartyMove(int32_t map, int32_t x, int32_t y);
    void StartBattle();
    void InnRest();
    void CheckPartyDefeat();
    void SettleMap();
    // The brightness of the screen board (0: erased).
    int ScreenBrightness() { return Screen().Brightness; }

    bool FadedIn = false;
    bool TransferPending = false;
    int32_t TransferMap = 0;
    int32_t TransferX = 0;
    int32_t TransferY = 0;
    bool ForceDraw = false;
    // Whether the screen was erased (brightness 0) when the last battle began: the battle then
    // leaves it dark on its way back, as an erase-screen command meant.
    bool BattleScreenWasDark = false;

private:
    void clearUpdated();
    void performPartyMove();
    // Whether an opaque, fully open message window hides the row drawn at screen y.
    bool rowHidden(int32_t y) const;
    // The tiles of the visible cells, sorted once a frame into the lists the two passes draw.
    void collectCells(int32_t firstX, int32_t firstY, int32_t offsetX, int32_t offsetY);
    void drawLayers(TVelinBoard& board, bool abovePass, int32_t offsetX, int32_t offsetY);

    TLcfFieldParts m_parts;
    bool m_movePending = false;
    int32_t m_moveMap = 0;
    int32_t m_moveX = 0;
    int32_t m_moveY = 0;
    // Drawing scratch, kept to save allocations each frame.
    std::vector<TLcfgCharacter*> m_below, m_same, m_above;
    // Per visible row: lower and upper tiles below the characters, lower and upper above them,
    // and every lower tile (for the panorama); -1 where a list has no tile.
    static constexpr int kRowLists = 5;
    static constexpr int kPanoramaList = 4;
    static constexpr int kMaxColumns = 21;
    std::vector<int> m_cells;
    std::vector<uint8_t> m_rowHas;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
};
