#pragma once

#include "kit/demo/Tiles.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class TLcfMap;

namespace demo {

// What one character of a map sketch stands for: the ground of the lower layer and the object
// of the upper layer. Water and autotile grounds pick their border pattern from their
// neighbours when the sketch is painted, as a map editor does.
struct Ground {
    enum class Kind { Plain, Auto, Water, Animated };
    Kind kind = Kind::Plain;
    int value = tiles::Grass;
};

struct Paint {
    Ground ground;
    int upper = tiles::Empty;
};

inline Ground plain(tiles::Lower tile)
{
    return {Ground::Kind::Plain, tile};
}
inline Ground autoGround(tiles::Auto tile)
{
    return {Ground::Kind::Auto, tile};
}
inline Ground waterGround(tiles::Water kind)
{
    return {Ground::Kind::Water, kind};
}
inline Ground animatedGround(tiles::Animated tile)
{
    return {Ground::Kind::Animated, tile};
}

using Legend = std::map<char, Paint>;

// A map drawn as rows of characters with a legend; every row has the same length.
class MapSketch {
public:
    // Throws std::invalid_argument for ragged rows or a character missing from the legend.
    MapSketch(std::vector<std::string_view> rows, Legend legend);

    int width() const { return m_width; }
    int height() const { return static_cast<int>(m_rows.size()); }

    struct Spot {
        int x, y;
    };
    // The one place of a marker character; throws when it is missing or not unique.
    Spot find(char marker) const;

    // Sets the map's size and fills both layers.
    void paintInto(TLcfMap& map) const;

    // The lower-layer cell value at a position (with the autotile pattern chosen).
    int lowerCell(int x, int y) const;

private:
    const Paint& at(int x, int y) const;
    // Neighbours off the map count as the same ground, so borders never show at the edge.
    bool sameGround(const Ground& g, int x, int y) const;

    std::vector<std::string> m_rows;
    Legend m_legend;
    int m_width = 0;
};

// The border pattern (0 ... 46) of a water or autotile cell from which of its four sides and
// four corners join the same ground.
int borderPattern(bool left, bool top, bool right, bool bottom, bool topLeft, bool topRight, bool bottomRight,
                  bool bottomLeft);

} // namespace demo
