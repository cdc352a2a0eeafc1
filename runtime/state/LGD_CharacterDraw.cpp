// Drawing a character: a tile of the chipset or a figure of a character set.
#include "runtime/state/LGD_Character.h"

#include <cmath>

#include "runtime/graphics/GR_MapGraphics.h"
#include "runtime/state/LGD_Map.h"

// Puts a character on the board at the pixel position and jump lift derived from its current step,
// and again one map size further on where a small map loops, which makes four copies when both
// axes do. Each copy goes through drawAt, which draws a chipset tile when SpriteName is empty and
// a character set figure otherwise. SetSprite stores the name and index that decide this.
void TLcfgCharacter::Draw(TVelinBoard& board)
{
    if (Active == 0 || m_map == nullptr) {
        return;
    }
    const int32_t x = ScreenX(), y = ScreenY();
    const int32_t lift = JumpHeight();
    drawAt(board, x, y, lift);
    // A small looping map shows the character again one map size further on.
    const bool smallX = m_map->LoopsX() && m_map->Width() <= 21;
    const bool smallY = m_map->LoopsY() && m_map->Height() <= 16;
    const int32_t width = m_map->Width() * 16, height = m_map->Height() * 16;
    if (smallX) {
        drawAt(board, x + width, y, lift);
        if (smallY) {
            drawAt(board, x + width, y + height, lift);
        }
    }
    if (smallY) {
        drawAt(board, x, y + height, lift);
    }
}

void TLcfgCharacter::drawAt(TVelinBoard& board, int32_t screenX, int32_t screenY, int32_t lift)
{
    TLcfMapGraphicSet* graphics = m_map->Graphics();
    if (graphics == nullptr) {
        return;
    }
    const MapServices& services = m_map->Services();
    const int32_t shake = services.ShakeOffset();
    if (SpriteName.empty()) {
        TLcfChipSetGraphic& chipSet = graphics->ChipSet();
        chipSet.SetTranslucency(Transparency);
        // screenX is the middle and screenY the bottom of a 16-pixel tile, so 8 and 16 lead to its
        // top left corner.
        chipSet.DrawTile(board, screenX - 8 + shake, screenY - 16 - lift, 10000 + SpriteIndex, services.FrameCounter());
        // The chipset comes from the map's graphics, so a translucency left set would carry over
        // to later tiles.
        chipSet.SetTranslucency(0);
        return;
    }
    TLcfCharSetGraphic& charSets = graphics->CharSets();
    const int sheetIndex = charSets.Acquire(SpriteName);
    TVelinSheet& sheet = charSets.Sheet(sheetIndex);
    sheet.PrimaryColor().SetFlash(FlashRed, FlashGreen, FlashBlue, static_cast<int>(std::nearbyint(FlashLevel)),
                                  ColorUpdate::Now);
    services.ApplyScreenTone(sheet);
    charSets.Translucency = Transparency;
    charSets.DrawFigure(board, screenX + shake, screenY - lift, sheetIndex, SpriteIndex, AnimFrame, Facing,
                        BushDepth());
    charSets.Translucency = 0;
}

void TLcfgCharacter::SetSprite(const std::string& name, int32_t index)
{
    if (!name.empty() && m_map != nullptr) {
        if (TLcfMapGraphicSet* graphics = m_map->Graphics()) {
            // The returned index is dropped, as drawAt acquires the sheet by name again for each
            // figure.
            graphics->CharSets().Acquire(name);
        }
    }
    SpriteName = name;
    SpriteIndex = index;
}
