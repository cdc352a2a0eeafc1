/*
 * Draws the single steps of the screen transitions, mixing an old and a new picture onto the
 * screen board. CrossFadeStep stands alone and keeps no state; the other types go through a
 * TLcfTransition, whose constructor prepares the block order for types 1 to 3 and whose Step picks
 * the drawing method by type. Types 1 to 8 add to what earlier steps left on the screen, so their
 * steps must run in order from 0 on the same board, while the later types work from the source
 * pictures alone.
 */
#include "runtime/scenes/LS_Transition.h"

#include "runtime/state/GameRandom.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinTrig.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kBlockSize = 4;
constexpr int kBlocksAcross = kWidth / kBlockSize;
constexpr int kBlockCount = kBlocksAcross * (kHeight / kBlockSize);
// There are 80 x 60 = 4800 blocks, so steps 0 to 39 copy them all and step 40 finds none left.
constexpr int kBlocksPerStep = 120;
// Types 2 and 3 shuffle each block only among the 1600 around its place in reading order.
constexpr int kLocalFirst = 800;
// With these bounds the swap partner runs from 800 - 800 + 0 = 0 to 3999 - 800 + 1599 = 4798, so
// it stays inside the 4800 blocks without a check.
constexpr int kLocalLast = 3999;
constexpr int kLocalSpan = 1600;

} // namespace

void CrossFadeStep(TVelinBoard& screen, const TVelinBoard& oldPicture, const TVelinBoard& newPicture, int s)
{
    // h + k = 257, so a field's mix (at most 63 x 257) fits in 16 bits: the loop works on 16-bit
    // lanes throughout, several pixels at once.
    const auto h = static_cast<std::uint16_t>(256 - static_cast<int>(6.4 * s));
    // Step 0 has h = 256 and k = 1, which after the division gives exactly the old picture; step
    // 40 has h = 0 and k = 257, which gives exactly the new one.
    const auto k = static_cast<std::uint16_t>(257 - h);
    for (int y = 0; y < kHeight; ++y) {
        const std::uint16_t* a = oldPicture.Row(y);
        const std::uint16_t* b = newPicture.Row(y);
        std::uint16_t* to = screen.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            const std::uint16_t pa = a[x], pb = b[x];
            const auto red = static_cast<std::uint16_t>((pa >> 11) * h + (pb >> 11) * k);
            const auto green = static_cast<std::uint16_t>(((pa >> 5) & 0x3F) * h + ((pb >> 5) & 0x3F) * k);
            const auto blue = static_cast<std::uint16_t>((pa & 0x1F) * h + (pb & 0x1F) * k);
            to[x] = static_cast<std::uint16_t>((red >> 8) << 11 | (green >> 8) << 5 | (blue >> 8));
        }
    }
}

int TransitionRandom(int n)
{
    return GameRandom(n);
}

// Both pictures are kept by reference, so the boards must live as long as the transition.
TLcfTransition::TLcfTransition(int type, bool showing, const TVelinBoard& oldPicture, const TVelinBoard& newPicture,
                               TPoint centre, Random random)
    : m_type(type), m_showing(showing), m_old(oldPicture), m_new(newPicture), m_centre(centre),
      m_random(std::move(random))
{
    if (type < 1 || type > 3) {
        return;
    }
    m_blocks.resize(kBlockCount);
    for (int i = 0; i < kBlockCount; ++i) {
        m_blocks[static_cast<size_t>(i)] = i;
    }
    if (type == 1) {
        for (int i = 0; i < kBlockCount; ++i) {
            std::swap(m_blocks[static_cast<size_t>(i)], m_blocks[static_cast<size_t>(m_random(kBlockCount))]);
        }
        return;
    }
    for (int i = kLocalFirst; i <= kLocalLast; ++i) {
        int j = i - kLocalFirst + m_random(kLocalSpan);
        std::swap(m_blocks[static_cast<size_t>(i)], m_blocks[static_cast<size_t>(j)]);
    }
    if (type == 3) {
        // The local shuffle roughly keeps the reading order, so type 2 fills the screen from the
        // top down and type 3, reversed, from the bottom up.
        std::reverse(m_blocks.begin(), m_blocks.end());
    }
}

void TLcfTransition::Step(TVelinBoard& screen, int s)
{
    const int c = s;
    switch (m_type) {
    case 1:
    case 2:
    case 3:
        copyBlocks(screen, s);
        break;
    case 4:
        for (int k = 0; k < kHeight / 8; ++k) {
            // Each band of 8 rows gains one row every five steps, from its bottom row up when
            // showing and from its top row down when erasing. Step 12 gives s / 5 = 2, so showing
            // copies row 5 of each band; after step 39 all eight are there.
            copyRows(screen, 8 * k + (m_showing ? 7 - s / 5 : s / 5), 1);
        }
        break;
    case 5:
        // One set of 3-row strips runs down and the other runs up, each filling the gaps of the
        // other: step 0 copies rows 0 to 2 and 237 to 239, step 39 rows 234 to 236 and 3 to 5.
        // Type 6 does the same with columns of 4.
        copyRows(screen, 6 * c, 3);
        copyRows(screen, 237 - 6 * c, 3);
        break;
    case 6:
        copyColumns(screen, 8 * c, 4);
        copyColumns(screen, 316 - 8 * c, 4);
        break;
    case 7:
        // The new picture closes in from all four edges until the strips meet at row 120 and
        // column 160 in step 40.
        copyRows(screen, 3 * c, 3);
        copyRows(screen, 240 - 3 * c, 3);
        copyColumns(screen, 4 * c, 4);
        copyColumns(screen, 320 - 4 * c, 4);
        break;
    case 8:
        screen.CopyBoard(160 - 4 * c, 120 - 3 * c, m_new, Bounds(160 - 4 * c, 120 - 3 * c, 8 * c, 6 * c));
        break;
    case 9:
        // In types 9 to 12 the new picture pushes the old one out, both moving by the same amount.
        // At step 10 of type 9 the old one starts at row -60 and the new one at row 180, right
        // below it; at step 40 the shift is the full 240 rows.
        screen.CopyBoard(0, -6 * c, m_old, m_old.GetBounds());
        screen.CopyBoard(0, kHeight - 6 * c, m_new, m_new.GetBounds());
        break;
    case 10:
        screen.CopyBoard(0, 6 * c - kHeight, m_new, m_new.GetBounds());
        screen.CopyBoard(0, 6 * c, m_old, m_old.GetBounds());
        break;
    case 11:
        screen.CopyBoard(-8 * c, 0, m_old, m_old.GetBounds());
        screen.CopyBoard(kWidth - 8 * c, 0, m_new, m_new.GetBounds());
        break;
    case 12:
        screen.CopyBoard(8 * c - kWidth, 0, m_new, m_new.GetBounds());
        screen.CopyBoard(8 * c, 0, m_old, m_old.GetBounds());
        break;
    case 13:
    case 14:
        split(screen, s);
        break;
    case 15:
        quarters(screen, s);
        break;
    case 16:
        zoom(screen, s);
        break;
    case 17:
        mosaic(screen, s);
        break;
    case 18:
        wave(screen, s);
        break;
    case 19:
        screen.CopyBoard(0, 0, m_new, m_new.GetBounds());
        break;
    default:
        break;
    }
}

void TLcfTransition::copyBlocks(TVelinBoard& screen, int s)
{
    int first = s * kBlocksPerStep;
    int last = std::min(first + kBlocksPerStep, static_cast<int>(m_blocks.size()));
    for (int i = first; i < last; ++i) {
        int b = m_blocks[static_cast<size_t>(i)];
        // The block number counts in reading order: block 165 is column 5 of block row 2, so its
        // corner is at x = 20, y = 8.
        int x = (b % kBlocksAcross) * kBlockSize;
        int y = (b / kBlocksAcross) * kBlockSize;
        screen.CopyBoard(x, y, m_new, Bounds(x, y, kBlockSize, kBlockSize));
    }
}

void TLcfTransition::copyRows(TVelinBoard& screen, int top, int count)
{
    screen.CopyBoard(0, top, m_new, Bounds(0, top, kWidth, count));
}

void TLcfTransition::copyColumns(TVelinBoard& screen, int left, int count)
{
    screen.CopyBoard(left, 0, m_new, Bounds(left, 0, count, kHeight));
}

void TLcfTransition::split(TVelinBoard& screen, int s)
{
    // Type 13 splits at the horizontal centre line in steps of 3 rows, type 14 at the vertical
    // one in steps of 4 columns.
    bool vertical = m_type == 13;
    int d = vertical ? 3 * s : 4 * s;
    int half = vertical ? kHeight / 2 : kWidth / 2;
    int full = 2 * half;
    auto place = [&](const TVelinBoard& source, int sourceStart, int length, int at) {
        if (vertical) {
            screen.CopyBoard(0, at, source, Bounds(0, sourceStart, kWidth, length));
        } else {
            screen.CopyBoard(at, 0, source, Bounds(sourceStart, 0, length, kHeight));
        }
    };
    if (m_showing) {
        // The old picture stays in place and only its middle is redrawn, while the halves of the
        // new one slide in from outside. For type 13 with d = 30, old rows 30 to 209 remain and
        // the new halves start at rows -90 and 210; at d = 120 they meet.
        place(m_old, d, full - 2 * d, d);
        place(m_new, 0, half, d - half);
        place(m_new, half, half, full - d);
    } else {
        // Here the old halves move apart and uncover the new picture, which does not move: d = 30
        // opens rows 90 to 149 for type 13.
        place(m_new, half - d, 2 * d, half - d);
        place(m_old, 0, half, -d);
        place(m_old, half, half, half + d);
    }
}

void TLcfTransition::quarters(TVelinBoard& screen, int s)
{
    const TVelinBoard& still = m_showing ? m_old : m_new;
    const TVelinBoard& moving = m_showing ? m_new : m_old;
    // The resting picture is drawn whole first, so what the moving quarters do not cover is right
    // in every step.
    screen.CopyBoard(0, 0, still, still.GetBounds());
    int dx = 4 * s, dy = 3 * s;
    // The order is top left, top right, bottom left, bottom right, as the loop below cuts the
    // parts. Showing starts with the quarters just outside the corners and ends with them in place
    // at s = 40; erasing runs the other way.
    const std::array<TPoint, 4> at =
        m_showing ? std::array<TPoint, 4>{{{dx - 160, dy - 120},
                                           {320 - dx, dy - 120},
                                           {dx - 160, 240 - dy},
                                           {320 - dx, 240 - dy}}}
                  : std::array<TPoint, 4>{{{-dx, -dy}, {160 + dx, -dy}, {-dx, 120 + dy}, {160 + dx, 120 + dy}}};
    for (int q = 0; q < 4; ++q) {
        TRect part = Bounds((q % 2) * 160, (q / 2) * 120, 160, 120);
        screen.CopyBoard(at[static_cast<size_t>(q)].X, at[static_cast<size_t>(q)].Y, moving, part);
    }
}

void TLcfTransition::zoom(TVelinBoard& screen, int s)
{
    int cx = m_centre.X, cy = m_centre.Y;
    TRect source;
    const TVelinBoard* picture;
    if (m_showing) {
        // The middle of the source moves from near m_centre to the middle of the screen while its
        // size grows to 320 x 240. With centre (100, 88) and s = 20, px = 7200 / 60 = 120 and py =
        // 5600 / 60 = 93, so the 160 x 120 source starts at (40, 33). The clamps keep it inside
        // the picture.
        int px = (2 * (40 - s) * cx + 160 * s) / (80 - s);
        int py = (120 * s + 2 * (40 - s) * (cy - 8)) / (80 - s);
        source = Bounds(std::clamp(px - 4 * s, 0, 320 - 8 * s), std::clamp(py - 3 * s, 0, 240 - 6 * s), 8 * s, 6 * s);
        picture = &m_new;
    } else {
        int px = (2 * s * cx + 160 * (40 - s)) / (s + 40);
        int py = (2 * s * (cy - 8) + 120 * (40 - s)) / (s + 40);
        source = Bounds(std::clamp(px + 4 * s - 160, 0, 8 * s), std::clamp(py - 120 + 3 * s, 0, 6 * s), 320 - 8 * s,
                        240 - 6 * s);
        picture = &m_old;
    }
    int w = source.Width(), h = source.Height();
    // The source is empty at step 0 when showing and at step 40 when erasing; the screen then
    // keeps what it had.
    if (w <= 0 || h <= 0) {
        return;
    }
    int columns[kWidth];
    for (int x = 0; x < kWidth; ++x) {
        columns[x] = source.Left + x * w / kWidth;
    }
    for (int y = 0; y < kHeight; ++y) {
        const std::uint16_t* from = picture->Row(source.Top + y * h / kHeight);
        std::uint16_t* to = screen.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            to[x] = from[columns[x]];
        }
    }
}

void TLcfTransition::mosaic(TVelinBoard& screen, int s)
{
    const TVelinBoard& picture = m_showing ? m_new : m_old;
    int a = m_showing ? 41 - s : s + 1;
    // One phase serves both rows and columns and is drawn anew in each step, so the block grid
    // shifts between steps.
    int r = m_random(a);
    int half = a / 2;
    // The source column of every screen column is the same on every row.
    int columns[kWidth];
    for (int x = 0; x < kWidth; ++x) {
        // Columns in the same block get the same source column: with a = 5 and r = 2, columns 1 to
        // 5 all show column 3. The clamp catches blocks cut by the edges, and a = 1 gives the
        // picture unchanged.
        columns[x] = std::clamp(a * ((r + half + x) / a) - half, 0, kWidth - 1);
    }
    for (int y = 0; y < kHeight; ++y) {
        const std::uint16_t* from = picture.Row(std::clamp(a * ((r + half + y) / a) - half, 0, kHeight - 1));
        std::uint16_t* to = screen.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            to[x] = from[columns[x]];
        }
    }
}

void TLcfTransition::wave(TVelinBoard& screen, int s)
{
    const TVelinBoard& picture = m_showing ? m_new : m_old;
    // The factor 2a below falls from 82 to 2 when showing and rises from 2 to 82 when erasing; the
    // 8y in the angle repeats the wave every 32 rows.
    int a = m_showing ? 41 - s : s + 1;
    for (int y = 0; y < kHeight; ++y) {
        // Shifted left by c when c >= 0, right by -c otherwise: either way column x shows x + c.
        int c = static_cast<int>(2 * a * Sin256((16 * a + 8 * y) % 256));
        const std::uint16_t* from = picture.Row(y);
        std::uint16_t* to = screen.Row(y);
        // Columns first ... last show source columns first + c ... last + c; the rest is black.
        int first = std::max(0, -c), last = std::min(kWidth, kWidth - c);
        // With c = 10, columns 0 to 309 show source columns 10 to 319; with c = -10, columns 10 to
        // 319 show 0 to 309. A shift of a whole width leaves nothing to copy, so the row is black.
        if (first >= last) {
            std::fill(to, to + kWidth, 0);
            continue;
        }
        std::fill(to, to + first, 0);
        std::copy(from + first + c, from + last + c, to + first);
        std::fill(to + last, to + kWidth, 0);
    }
}
