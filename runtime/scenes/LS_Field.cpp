/*
 * Advances the map world by one frame and composes its picture. UpdateField runs common events,
 * characters, the message window, screen effects and the map interpreter in turn; a transfer or
 * party move asked for meanwhile is noted in members and carried out near the end, the move first.
 * Draw sorts the characters, collects the visible tiles into scratch lists and paints one tile
 * pass below the characters and one above them. The sequences for transfer, battle, inn and defeat
 * run to their end before they return, so they save what they need, such as brightness or music,
 * before they change it.
 */
#include "runtime/scenes/LS_Field.h"

#include <algorithm>

#include "runtime/app/MainLoop.h"
#include "runtime/database/LD_ChipSet.h"
#include "runtime/database/LD_System.h"
#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/graphics/GR_Panorama.h"
#include "runtime/graphics/GR_Picture.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/graphics/GR_ScreenColors.h"
#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/scenes/LS_Message.h"
#include "runtime/script/Scripter.h"
#include "runtime/state/LGD_CommonEvent.h"
#include "runtime/state/LGD_Map.h"
#include "runtime/state/LGD_Party.h"
#include "runtime/state/LGD_Ship.h"
#include "runtime/velin/VelinDraw.h"

namespace {
constexpr uint8_t kNoTransition = TLcfSystem::kNoTransition;
// A sequence that waits for the message window never waits longer than this.
constexpr int kMaxCloseFrames = 120;
// The inn goes on after this many drawn frames even if its music is still playing, so a long piece
// cannot hold the game.
constexpr int kMaxInnFrames = 600;

// Rounds towards minus infinity, for b above 0. With b = 256, -1 gives -1 and -257 gives -2, where
// plain division would give 0 and -1 and put cells left of the map origin in the wrong column.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

TLcfFieldScene::TLcfFieldScene(TVelinDraw& draw, TLcfFieldParts parts) : TLcfScene(draw), m_parts(parts) {}

void TLcfFieldScene::Initialize()
{
    TLcfScene::Initialize();
    // Makes the next UpdateField fade the scene in. Clearing the two pending flags drops requests
    // left from before the reset.
    FadedIn = false;
    TransferPending = false;
    TransferMap = TransferX = TransferY = 0;
    m_movePending = false;
    ForceDraw = false;
}

TPoint TLcfFieldScene::TransitionCentre() const
{
    if (m_parts.Map != nullptr && m_parts.Map->Party() != nullptr) {
        const TLcfgParty& party = *m_parts.Map->Party();
        return TPoint{party.ScreenX(), party.ScreenY() - 16};
    }
    return TLcfScene::TransitionCentre();
}

void TLcfFieldScene::clearUpdated()
{
    // The caller must have checked the map. The marks are cleared before the common events run, so
    // a mark set by one of them is still there when the character loop reaches that character.
    TLcfgMap& map = *m_parts.Map;
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        map.CharacterAt(i)->UpdatedThisFrame = 0;
    }
}

void TLcfFieldScene::UpdateField()
{
    if (m_parts.Map == nullptr) {
        return;
    }
    TLcfgMap& map = *m_parts.Map;
    MapServices& services = map.Services();
    // Happens once per stay on the map: the flag is cleared again below when another scene number
    // has been set, so coming back fades in anew.
    if (!FadedIn) {
        FadeIn(10);
        FadedIn = true;
    }
    TLcfMessageWindow* message = m_parts.Message;
    if (message != nullptr && message->IsClosing()) {
        message->OpenedBefore = false;
    }
    clearUpdated();
    if (m_parts.CommonEvents != nullptr) {
        m_parts.CommonEvents->RunParallelAll();
    }
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        map.CharacterAt(i)->Update();
    }
    if (message != nullptr) {
        message->Update();
    }
    services.AdvanceTimer();
    if (m_parts.Screen != nullptr) {
        m_parts.Screen->Update();
    }
    if (m_parts.Pictures != nullptr) {
        m_parts.Pictures->UpdateAll();
    }
    if (m_parts.Scripter != nullptr) {
        m_parts.Scripter->RunMapFrame();
    }
    if (m_parts.Panorama != nullptr) {
        m_parts.Panorama->AutoScroll();
    }
    // The plain move goes first, so when both were asked for in one frame the transfer decides
    // where the party ends up.
    performPartyMove();
    if (TransferPending) {
        PerformTransfer();
    }
    // Draw clears the flag again; until then MustDraw reports that this frame has to be drawn.
    if (message != nullptr && message->ClosingState == 7) {
        ForceDraw = true;
    }
    // Anything above may have chosen another scene, so this is tested last. The debug key counts
    // only while the scene is still the field, and that switch makes no fade here.
    if (services.SceneNumber() != SceneNumber::Field) {
        FadeOut(10);
        FadedIn = false;
    } else if (services.TestPlay() && services.DebugKeyHeld()) {
        services.SetSceneNumber(SceneNumber::Debug);
    }
}

// ---- transfers and sequences ----

void TLcfFieldScene::RequestTransfer(int32_t map, int32_t x, int32_t y)
{
    // Nothing moves yet. A second request before the first is carried out replaces its target.
    TransferPending = true;
    TransferMap = map;
    TransferX = x;
    TransferY = y;
}

void TLcfFieldScene::RequestPartyMove(int32_t map, int32_t x, int32_t y)
{
    m_movePending = true;
    m_moveMap = map;
    m_moveX = x;
    m_moveY = y;
}

// The plain move the map interpreter makes at once, without a transfer's transitions; no event
// runs now, so the events the new map replaces are not in use.
void TLcfFieldScene::performPartyMove()
{
    // Without a party the request is dropped, not kept for a later frame. The map itself was
    // checked by UpdateField.
    if (!m_movePending || m_parts.Map->Party() == nullptr) {
        m_movePending = false;
        return;
    }
    m_movePending = false;
    TLcfgParty& party = *m_parts.Map->Party();
    // Read before SetPosition, as the party's map number is compared again afterwards to see
    // whether the map changed.
    const int32_t before = party.MapId;
    party.SetPosition(m_moveMap, m_moveX, m_moveY);
    // As after a transfer: the map interpreter's frames name events that are gone.
    if (party.MapId != before && m_parts.Scripter != nullptr) {
        m_parts.Scripter->ForgetEvents();
    }
}

void TLcfFieldScene::PerformTransfer()
{
    if (!TransferPending || m_parts.Map == nullptr || m_parts.Map->Party() == nullptr) {
        return;
    }
    TLcfgMap& map = *m_parts.Map;
    TLcfgParty& party = *map.Party();
    // The pending flag stays set here, so UpdateField tries the transfer again each frame until
    // the party is no longer leaving.
    if (party.Leaving != 0) {
        return;
    }
    MapServices& services = map.Services();
    if (m_parts.Message != nullptr) {
        m_parts.Message->StartClose();
    }
    // Must be read before the erase darkens the screen. A screen that was already dark is neither
    // erased nor shown again, so it stays dark on the new map.
    const bool visible = Screen().Brightness > 0;
    const uint8_t erase = services.Transition(TLcfSystem::TeleportErase);
    if (visible && erase != kNoTransition) {
        party.ResetPattern();
        EraseScreen(erase);
    }
    // A transfer asked for while the map settles is carried out in the same loop.
    while (TransferPending) {
        // Cleared before the map settles, so that a request made by the new map's events sets it
        // again. If the party goes from map 1 to map 2 and an event there asks for map 3, the loop
        // runs twice and the screen is shown once, on map 3.
        TransferPending = false;
        // Compared before SetPosition changes the party's map. A transfer within one map keeps its
        // pictures, screen effects and interpreter frames.
        const bool otherMap = TransferMap != party.MapId;
        party.SetPosition(TransferMap, TransferX, TransferY);
        if (otherMap) {
            if (m_parts.Screen != nullptr) {
                m_parts.Screen->ResetForNewMap();
            }
            if (m_parts.Pictures != nullptr) {
                m_parts.Pictures->EraseAll();
            }
            if (m_parts.Scripter != nullptr) {
                m_parts.Scripter->ForgetEvents();
            }
        }
        if (Screen().Brightness <= 0) {
            party.ResetPattern();
        }
        SettleMap();
        Display().PumpMessages();
    }
    if (visible) {
        ShowScreen(services.Transition(TLcfSystem::TeleportShow));
    }
}

// Gives the common events and the map's events one update without the party, the vehicles, the
// message window or the interpreter. During a transfer this lets events take their places, and ask
// for a further transfer, before the screen is shown.
void TLcfFieldScene::SettleMap()
{
    if (m_parts.Map == nullptr) {
        return;
    }
    TLcfgEvent& events = m_parts.Map->Events;
    for (int32_t i = 0; i < events.Count(); ++i) {
        events.ItemAt(i)->UpdatedThisFrame = 0;
    }
    if (m_parts.CommonEvents != nullptr) {
        m_parts.CommonEvents->RunParallelAll();
    }
    for (int32_t i = 0; i < events.Count(); ++i) {
        events.ItemAt(i)->Update();
    }
}

void TLcfFieldScene::StartBattle()
{
    if (m_parts.Map == nullptr) {
        return;
    }
    MapServices& services = m_parts.Map->Services();
    if (m_parts.Message != nullptr) {
        m_parts.Message->StartClose();
    }
    const uint8_t erase = services.Transition(TLcfSystem::BattleStartErase);
    if (erase != kNoTransition && m_parts.Map->Party() != nullptr) {
        m_parts.Map->Party()->ResetPattern();
    }
    DrawFrame();
    services.BattleStartAudio();
    // Taken before EraseScreen, after which the brightness would no longer tell whether the screen
    // was dark beforehand. A dark screen also gets no flash.
    BattleScreenWasDark = Screen().Brightness <= 0;
    if (!BattleScreenWasDark) {
        FlashScreen();
    }
    services.BattleScreenWasDark(BattleScreenWasDark);
    EraseScreen(erase);
    services.SetSceneNumber(SceneNumber::Battle);
}

void TLcfFieldScene::InnRest()
{
    if (m_parts.Map == nullptr) {
        return;
    }
    MapServices& services = m_parts.Map->Services();
    TLcfMusic music;
    // The current music is noted before it is faded out and the inn's music replaces it; if there
    // was none, nothing is restarted at the end.
    const bool hadMusic = services.CurrentMusic(music);
    services.FadeOutMusic(800);
    if (m_parts.Message != nullptr) {
        m_parts.Message->StartClose();
    }
    if (m_parts.Map->Party() != nullptr) {
        m_parts.Map->Party()->ResetPattern();
    }
    FadeOut(3);
    services.PlayInnMusic();
    services.RecoverParty();
    // Draws without calling UpdateField, so the events and characters wait while the music plays.
    for (int frame = 0; frame < kMaxInnFrames && services.InnMusicPlaying(); ++frame) {
        DrawFrame();
    }
    if (hadMusic) {
        services.PlayMusic(music, true);
    }
    FadeIn(3);
}

void TLcfFieldScene::CheckPartyDefeat()
{
    if (m_parts.Map == nullptr) {
        return;
    }
    MapServices& services = m_parts.Map->Services();
    if (!services.PartyDefeated()) {
        return;
    }
    if (services.SceneNumber() == SceneNumber::Field && m_parts.Message != nullptr) {
        m_parts.Message->StartClose();
        // The window needs whole field updates to finish closing, so the world runs on for up to
        // 120 frames. The game over scene is set only after this loop, because UpdateField would
        // otherwise see a foreign scene number and fade out by itself.
        for (int frame = 0; frame < kMaxCloseFrames && m_parts.Message->IsClosing(); ++frame) {
            UpdateField();
            DrawFrame();
        }
    }
    services.PlayGameOverMusic();
    services.SetSceneNumber(SceneNumber::GameOver);
    FadeOut(3);
}

// ---- drawing ----

bool TLcfFieldScene::rowHidden(int32_t y) const
{
    const TLcfMessageWindow* message = m_parts.Message;
    if (message == nullptr || !message->IsOpaqueOpen()) {
        return false;
    }
    // A row is 16 pixels high and is skipped only if it lies wholly under the window. For a window
    // at the top, which covers 0 to 79, a row at 64 ends at 79 and is hidden, while one at 70
    // reaches 85 and must be drawn.
    switch (message->Position) {
    case 0:
        return y <= 64;
    case 1:
        return y >= 80 && y <= 144;
    default:
        return y >= 160;
    }
}

void TLcfFieldScene::collectCells(int32_t firstX, int32_t firstY, int32_t offsetX, int32_t offsetY)
{
    const TLcfgMap& map = *m_parts.Map;
    // The window of cells is columns -1 ... 20 and rows -1 ... 15; the first column and row lie
    // wholly left of and above the screen (the offsets are 0 ... 15), and the last ones show
    // only while the map stands between two tiles, so those cells are left out.
    m_columns = offsetX > 0 ? 21 : 20;
    m_rows = offsetY > 0 ? 16 : 15;
    // Rebuilt in full each frame, so cells outside the map, or all cells when there is no map
    // file, stay -1 and draw nothing.
    m_cells.assign(static_cast<size_t>(kRowLists * kMaxColumns * m_rows), -1);
    m_rowHas.assign(static_cast<size_t>(kRowLists * m_rows), 0);
    const TLcfMap* file = map.File();
    if (file == nullptr) {
        return;
    }
    const int32_t width = map.Width(), height = map.Height();
    for (int32_t row = 0; row < m_rows; ++row) {
        const int32_t tileY = map.WrapY(firstY + row);
        if (tileY < 0 || tileY >= height) {
            continue;
        }
        // Each row takes 5 lists of 21 entries, even when 20 columns are visible. Row 2, list 3,
        // column 4 is thus entry 2 * 105 + 3 * 21 + 4 = 277; drawLayers must use the same layout.
        int* lists = &m_cells[static_cast<size_t>(kRowLists * kMaxColumns * row)];
        uint8_t* has = &m_rowHas[static_cast<size_t>(kRowLists * row)];
        for (int32_t column = 0; column < m_columns; ++column) {
            const int32_t tileX = map.WrapX(firstX + column);
            if (tileX < 0 || tileX >= width) {
                continue;
            }
            const int32_t lower = map.LowerTileAt(tileX, tileY);
            const int32_t upper = map.UpperTileAt(tileX, tileY);
            // Lists 0 and 1: lower and upper below the characters; 2 and 3: those above them.
            const int lowerList = (map.LowerFlags(lower) & TLcfChipSetItem::Above) != 0 ? 2 : 0;
            const int upperList = (map.UpperFlags(upper) & TLcfChipSetItem::Above) != 0 ? 3 : 1;
            lists[lowerList * kMaxColumns + column] = lower;
            lists[upperList * kMaxColumns + column] = upper;
            // Lets drawLayers skip an empty list. The panorama list gets no such mark; its cells
            // are tested one by one.
            has[lowerList] = has[upperList] = 1;
            // The panorama shows through where the lower tile has holes.
            lists[kPanoramaList * kMaxColumns + column] = lower;
        }
    }
}

void TLcfFieldScene::drawLayers(TVelinBoard& board, bool abovePass, int32_t offsetX, int32_t offsetY)
{
    TLcfgMap& map = *m_parts.Map;
    TLcfMapGraphicSet* graphics = map.Graphics();
    if (graphics == nullptr) {
        return;
    }
    TLcfChipSetGraphic& chipSet = graphics->ChipSet();
    const int32_t frames = map.Services().FrameCounter();
    TLcfgPanorama* panorama = m_parts.Panorama != nullptr && m_parts.Panorama->HasImage() ? m_parts.Panorama : nullptr;
    const int32_t shakeX = m_parts.Screen != nullptr ? m_parts.Screen->ShakeX() : 0;
    // The upper tiles are in the list after the lower ones: 0 and 1 for the first pass, 2 and 3
    // for the second.
    const int lowerList = abovePass ? 2 : 0;
    for (int32_t row = 0; row < m_rows; ++row) {
        const int32_t screenY = row * 16 - offsetY;
        // Only the first pass leaves out rows behind the message window; the second draws them all
        // the same.
        if (!abovePass && rowHidden(screenY)) {
            continue;
        }
        const int* lists = &m_cells[static_cast<size_t>(kRowLists * kMaxColumns * row)];
        const uint8_t* has = &m_rowHas[static_cast<size_t>(kRowLists * row)];
        if (!abovePass && panorama != nullptr) {
            for (int32_t column = 0; column < m_columns; ++column) {
                const int lower = lists[kPanoramaList * kMaxColumns + column];
                // The panorama is drawn before the tiles of its row, and only in cells whose lower
                // tile is not solid, since a solid one would cover it.
                if (lower >= 0 && !chipSet.IsSolid(lower)) {
                    panorama->DrawPanoramaCell(board, column * 16 - offsetX, screenY, 0, shakeX);
                }
            }
        }
        const std::span<const int> lower(lists + lowerList * kMaxColumns, static_cast<size_t>(m_columns));
        const std::span<const int> upper(lists + (lowerList + 1) * kMaxColumns, static_cast<size_t>(m_columns));
        if (has[lowerList] != 0) {
            // Index 0 of a lower tile shows the panorama when there is one; the upper layer always
            // shows what lies under it.
            chipSet.SetTransparent(panorama != nullptr);
            chipSet.DrawTileRow(board, -offsetX, screenY, lower, frames);
            chipSet.SetTransparent(true);
        }
        if (has[lowerList + 1] != 0) {
            chipSet.DrawTileRow(board, -offsetX, screenY, upper, frames);
        }
    }
}

void TLcfFieldScene::Draw(TVelinBoard& board)
{
    ForceDraw = false;
    board.Clear();
    if (m_parts.Map == nullptr) {
        return;
    }
    TLcfgMap& map = *m_parts.Map;
    const MapServices& services = map.Services();
    const TLcfgParty* party = map.Party();
    TLcfgShip* airship = map.Vehicle(TLcfgShip::kAirship);

    m_below.clear();
    m_same.clear();
    m_above.clear();
    for (int32_t i = 0; i < map.CharacterCount(); ++i) {
        TLcfgCharacter* character = map.CharacterAt(i);
        if (character->Active == 0 || !character->IsNearScreen()) {
            continue;
        }
        // Events come first in the character numbering and are sorted by their layer. The party
        // and vehicles follow and go with the middle group whatever their layer, except the
        // airship in flight, which is drawn later.
        if (i < map.Events.Count()) {
            (character->Layer == 0 ? m_below : character->Layer == 2 ? m_above : m_same).push_back(character);
        } else if (!(character == airship && character->Flying != 0)) {
            m_same.push_back(character);
        }
    }
    // Later means drawn on top: higher layer, then lower on the screen. At equal height the party
    // comes after the others, so an event at y 96 is painted before a party at y 96; the rest go
    // from left to right.
    auto order = [party](const TLcfgCharacter* a, const TLcfgCharacter* b) {
        if (a->Layer != b->Layer) {
            return a->Layer < b->Layer;
        }
        const int32_t ay = a->ScreenY(), by = b->ScreenY();
        if (ay != by) {
            return ay < by;
        }
        if ((a == party) != (b == party)) {
            return b == party;
        }
        return a->ScreenX() < b->ScreenX();
    };
    std::stable_sort(m_below.begin(), m_below.end(), order);
    std::stable_sort(m_same.begin(), m_same.end(), order);
    std::stable_sort(m_above.begin(), m_above.end(), order);

    const int32_t shakeX = m_parts.Screen != nullptr ? m_parts.Screen->ShakeX() : 0;
    // Scroll values count 256 to a tile and 16 to a pixel, so the shake in pixels is multiplied by
    // 16. A scroll of 40 with a shake of 4 gives -24: first column -1 and offset 232 / 16 = 14,
    // which keeps the offset within 0 to 15.
    const int32_t scrollX = map.ScrollX - shakeX * 16;
    const int32_t scrollY = map.ScrollY;
    const int32_t firstX = floorDiv(scrollX, 256), firstY = floorDiv(scrollY, 256);
    const int32_t offsetX = (scrollX - firstX * 256) / 16, offsetY = (scrollY - firstY * 256) / 16;

    if (TLcfMapGraphicSet* graphics = map.Graphics()) {
        services.ApplyScreenTone(graphics->ChipSet().Sheet());
        if (m_parts.Panorama != nullptr && m_parts.Panorama->HasImage()) {
            services.ApplyScreenTone(m_parts.Panorama->Sheet());
        }
    }
    collectCells(firstX, firstY, offsetX, offsetY);
    drawLayers(board, false, offsetX, offsetY);
    for (TLcfgCharacter* character : m_below) {
        character->Draw(board);
    }
    // The bands do not overlap, so a character is drawn at most once. With offset 0, y 16 belongs
    // to row 0 and y 17 to row 1. Rows -1 and 16 take in characters whose feet are just outside
    // the screen.
    for (int32_t row = -1; row <= 16; ++row) {
        const int32_t top = row * 16 - offsetY;
        for (TLcfgCharacter* character : m_same) {
            const int32_t y = character->ScreenY();
            if (y > top && y <= top + 16) {
                character->Draw(board);
            }
        }
    }
    drawLayers(board, true, offsetX, offsetY);
    for (TLcfgCharacter* character : m_above) {
        character->Draw(board);
    }
    // Drawn after the upper tiles and the top layer of events, so a flying airship passes over
    // both.
    if (airship != nullptr && airship->IsNearScreen() && airship->Flying != 0) {
        airship->Draw(board);
    }
    if (m_parts.Screen != nullptr) {
        m_parts.Screen->DrawWeather(board);
        m_parts.Screen->DrawMapAnimation(board);
        // The pictures need the screen state to be drawn, so without a screen part they are left
        // out too.
        if (m_parts.Pictures != nullptr) {
            m_parts.Pictures->DrawAll(board, *m_parts.Screen);
        }
    }
    if (m_parts.Message != nullptr) {
        m_parts.Message->Draw(board);
    }
    int32_t timerFrames = 0;
    if (services.TimerShown(timerFrames)) {
        if (TLcfSystemGraphic* system = services.SystemGraphic()) {
            // The timer moves from y 4 to y 220 while a message window stands at the top, so that
            // the two do not overlap.
            const bool messageAtTop =
                m_parts.Message != nullptr && m_parts.Message->IsCreated() && m_parts.Message->Position == 0;
            system->DrawTimer(board, 4, messageAtTop ? 220 : 4, timerFrames);
        }
    }
}
