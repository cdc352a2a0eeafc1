#pragma once

#include <cstdint>

class TLcfMap;
class TLcfMapGraphicSet;
class TLcfgPanorama;
class TLcfgPicture;
class TLcfgScreen;
class TVelinBoard;

// A picture of the screen for authors and tests (the kit's render-screen): the 320 x 240 view of
// a map at a scroll (1/16 pixel) with everything the screen objects add, drawn as the field
// draws them: the panorama behind every cell whose lower tile lets it show, the lower tiles, the
// events on their tiles (their last page without conditions, as render-map shows them), the
// upper tiles, all with the screen's tint and flash and its shake; then the weather, the map
// animation and the pictures. The view is not clipped to the map: cells outside it are left out,
// except on a wrapping axis.
void RenderScreenView(TVelinBoard& board, const TLcfMap& map, TLcfMapGraphicSet& graphics, TLcfgPanorama& panorama,
                      TLcfgScreen& screen, TLcfgPicture& pictures, int32_t scrollX, int32_t scrollY, int frameCount);
