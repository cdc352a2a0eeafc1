/*
 * Turns a character drawing into the two tile layers of a map. The constructor checks the drawing
 * against its legend, which lets the later lookups go without checks of their own. paintInto()
 * asks lowerCell() for each ground cell; for water and autotiles that tests the eight neighbours
 * with sameGround() and has borderPattern() turn the answers into a tile number. find() serves the
 * map builders, which place their events by marker.
 */
#include "kit/demo/MapSketch.h"

#include "runtime/database/LD_Map.h"

#include <stdexcept>

namespace demo {

// The patterns are grouped by the number of open sides: 0 to 15 for none, 16 to 31 for one, 32 to
// 41 for two, 42 to 45 for three and 46 for four. The order within a group is part of the tile
// numbering and can't be rearranged.
int borderPattern(bool left, bool top, bool right, bool bottom, bool topLeft, bool topRight, bool bottomRight,
                  bool bottomLeft)
{
    // Open sides are those whose neighbour is another ground; an inner corner shows only where
    // both of its sides are closed but the diagonal neighbour differs.
    const bool l = !left, t = !top, r = !right, b = !bottom;
    const bool tl = !l && !t && !topLeft, tr = !t && !r && !topRight;
    const bool br = !b && !r && !bottomRight, bl = !b && !l && !bottomLeft;
    const int open = (l ? 1 : 0) + (t ? 1 : 0) + (r ? 1 : 0) + (b ? 1 : 0);
    // With no open side the four corners form a bit mask: top left and bottom right differing
    // gives 1 + 4 = 5.
    if (open == 0) {
        return (tl ? 1 : 0) | (tr ? 2 : 0) | (br ? 4 : 0) | (bl ? 8 : 0);
    }
    // One open side rules out the two corners touching it, so two bits are enough. Left open with
    // both right corners differing gives 16 + 1 + 2 = 19.
    if (open == 1) {
        if (l)
            return 16 + (tr ? 1 : 0) + (br ? 2 : 0);
        if (t)
            return 20 + (br ? 1 : 0) + (bl ? 2 : 0);
        if (r)
            return 24 + (bl ? 1 : 0) + (tl ? 2 : 0);
        return 28 + (tl ? 1 : 0) + (tr ? 2 : 0);
    }
    if (open == 2) {
        if (l && r)
            return 32;
        if (t && b)
            return 33;
        // Two open sides that meet leave one corner that can still show, the opposite one. The top
        // left cell of a solid 3 by 3 carpet gets 34.
        if (t && l)
            return 34 + (br ? 1 : 0);
        if (t && r)
            return 36 + (bl ? 1 : 0);
        if (b && r)
            return 38 + (tl ? 1 : 0);
        return 40 + (tr ? 1 : 0); // bottom and left
    }
    // Here the test is for the one side that is still closed.
    if (open == 3) {
        if (!b)
            return 42;
        if (!r)
            return 43;
        if (!t)
            return 44;
        return 45; // left closed
    }
    return 46;
}

// The rows are copied into strings, so the views passed in need not outlive the call. A row is
// stored before it is checked, which makes the number in the error count from 1.
MapSketch::MapSketch(std::vector<std::string_view> rows, Legend legend) : m_legend(std::move(legend))
{
    for (std::string_view row : rows) {
        m_rows.emplace_back(row);
        if (m_width == 0) {
            m_width = static_cast<int>(row.size());
        }
        if (static_cast<int>(row.size()) != m_width) {
            throw std::invalid_argument("map sketch: row " + std::to_string(m_rows.size()) + " has another length");
        }
        for (char c : row) {
            if (!m_legend.count(c)) {
                throw std::invalid_argument(std::string("map sketch: no legend for '") + c + "'");
            }
        }
    }
}

// The position is not checked, so callers must stay inside the map; sameGround() tests for the
// edge first.
const Paint& MapSketch::at(int x, int y) const
{
    return m_legend.at(m_rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
}

// The scan goes on after a hit, as that is how a second copy of the marker is noticed.
MapSketch::Spot MapSketch::find(char marker) const
{
    Spot spot{-1, -1};
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (m_rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == marker) {
                if (spot.x >= 0) {
                    throw std::invalid_argument(std::string("map sketch: marker '") + marker + "' is not unique");
                }
                spot = {x, y};
            }
        }
    }
    if (spot.x < 0) {
        throw std::invalid_argument(std::string("map sketch: no marker '") + marker + "'");
    }
    return spot;
}

// The answer depends on who asks. Sand counts water as its own ground, but water does not count
// sand, so the border between them is drawn once, on the water's side.
bool MapSketch::sameGround(const Ground& g, int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= height()) {
        return true;
    }
    const Ground& other = at(x, y).ground;
    if (g.kind == Ground::Kind::Water) {
        // All water joins up, springs and falls too; only land makes a shore.
        return other.kind == Ground::Kind::Water ||
               (other.kind == Ground::Kind::Animated && other.value != tiles::LavaBubbles);
    }
    if (g.kind == Ground::Kind::Auto && g.value == tiles::LavaPool && other.kind == Ground::Kind::Animated &&
        other.value == tiles::LavaBubbles) {
        return true; // bubbling lava inside a lava pool
    }
    if (g.kind == Ground::Kind::Auto && g.value == tiles::Beach && other.kind == Ground::Kind::Water) {
        return true; // sand runs down to the water's edge
    }
    // The kind is compared too, because values of different kinds come from separate enums and may
    // be equal by chance.
    return other.kind == g.kind && other.value == g.value;
}

int MapSketch::lowerCell(int x, int y) const
{
    const Ground& g = at(x, y).ground;
    switch (g.kind) {
    case Ground::Kind::Plain:
        return tiles::kLowerBase + g.value;
    case Ground::Kind::Animated:
        return tiles::kAnimatedBase + 50 * g.value;
    default: {
        const int pattern =
            borderPattern(sameGround(g, x - 1, y), sameGround(g, x, y - 1), sameGround(g, x + 1, y),
                          sameGround(g, x, y + 1), sameGround(g, x - 1, y - 1), sameGround(g, x + 1, y - 1),
                          sameGround(g, x + 1, y + 1), sameGround(g, x - 1, y + 1));
        // Autotiles are 50 numbers apart and patterns end at 46, so one never runs into the next.
        return g.kind == Ground::Kind::Water ? tiles::kWaterBase + 1000 * g.value + pattern
                                             : tiles::kAutoBase + 50 * g.value + pattern;
    }
    }
}

void MapSketch::paintInto(TLcfMap& map) const
{
    map.Width = m_width;
    map.Height = height();
    // Both layers must have their size before SetCell() is called below.
    map.Lower.Resize(m_width, height());
    map.Upper.Resize(m_width, height());
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < m_width; ++x) {
            map.Lower.SetCell(x, y, static_cast<int16_t>(lowerCell(x, y)));
            map.Upper.SetCell(x, y, static_cast<int16_t>(tiles::kUpperBase + at(x, y).upper));
        }
    }
}

} // namespace demo
