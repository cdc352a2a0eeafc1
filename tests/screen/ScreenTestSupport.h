#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "runtime/catalog/CatalogStream.h"
#include "runtime/graphics/GR_Screen.h"
#include "runtime/velin/VelinBoard.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace screentest {

// A record's saved bytes.
inline std::vector<uint8_t> saved(TCatalogObject& record)
{
    TCatalogWriter out;
    record.SaveToStream(out);
    return std::vector<uint8_t>(out.Bytes().begin(), out.Bytes().end());
}

inline void load(TCatalogObject& record, const std::vector<uint8_t>& bytes)
{
    TCatalogReader in(bytes);
    record.LoadFromStream(in);
}

// The 5-6-5 colour a palette colour becomes without any adjustment.
inline uint16_t rgb565(int r, int g, int b)
{
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Characters as the screen sees them: fixed positions, and a log of the flashes they get.
class FakeTargets : public TLcfgScreenTargets {
public:
    struct FlashCall {
        int32_t Target, Red, Green, Blue, Level, Frames;
        friend bool operator==(const FlashCall&, const FlashCall&) = default;
    };
    std::map<int32_t, TPoint> Positions;
    std::vector<FlashCall> Flashes;

    bool Exists(int32_t target) const override { return Positions.count(target) > 0; }
    TPoint ScreenPosition(int32_t target) const override { return Positions.at(target); }
    void Flash(int32_t target, int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames) override
    {
        Flashes.push_back({target, red, green, blue, level, frames});
    }
};

// A 320 x 240 board, black.
inline void screenBoard(TVelinBoard& board)
{
    board.SetSize(320, 240);
}

} // namespace screentest
