#include "runtime/velin/VelinBoard.h"

#include "runtime/velin/VelinBlend.h"
#include "runtime/velin/VelinClip.h"
#include "runtime/velin/VelinGather.h"
#include "runtime/velin/VelinSheet.h"
#include "runtime/velin/VelinSteps.h"
#include "runtime/velin/VelinTrig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Reals become integers by rounding or truncation; values beyond the integer range (an absurd
// zoom) saturate instead of being undefined.
template <typename T> T saturate(double v)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min() / 2);
    constexpr double hi = static_cast<double>(std::numeric_limits<T>::max() / 2);
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<T>(std::clamp(v, lo, hi));
}

int roundInt(double v)
{
    return saturate<int>(std::nearbyint(v));
}

int truncInt(double v)
{
    return saturate<int>(std::trunc(v));
}

long long truncLong(double v)
{
    // The conversion truncates; the bounds are whole numbers, so clamping first changes nothing.
    return saturate<long long>(v);
}

// a / b; a division by 1 (every picture at its own size) is a itself and is left out.
double divide(double a, double b)
{
    return b == 1.0 ? a : a / b;
}

// offset x scale div divisor for offset, offset + 1, ... (all operands at least 0, divisor above
// 0): the quotient and remainder are carried from step to step, giving exactly what dividing
// each time would, without a division per step.
class TScaledSteps {
public:
    TScaledSteps(long long offset, long long scale, long long divisor)
        : m_quotient(offset * scale / divisor), m_remainder(offset * scale % divisor), m_step(scale / divisor),
          m_stepRemainder(scale % divisor), m_divisor(divisor)
    {
    }
    long long Value() const { return m_quotient; }
    void Next()
    {
        m_quotient += m_step;
        m_remainder += m_stepRemainder;
        if (m_remainder >= m_divisor) {
            m_remainder -= m_divisor;
            ++m_quotient;
        }
    }

private:
    long long m_quotient;
    long long m_remainder;
    long long m_step;
    long long m_stepRemainder;
    long long m_divisor;
};

// Brings the sheet's colour table to the board's brightness before any blit.
void prepare(TVelinSheet& sheet, const TVelinBoard& board)
{
    sheet.ApplyBrightness(board.Brightness);
}

} // namespace

void TVelinBoard::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != m_width || height != m_height) {
        m_pixels.clear();
        m_width = width;
        m_height = height;
        // Rows padded to four bytes, as a device-independent bitmap keeps them.
        m_pitch = (width * 2 + 3) & ~3;
        m_pixels.assign(static_cast<std::size_t>(m_pitch / 2) * height, 0);
    }
    Clear();
}

void TVelinBoard::Clear()
{
    std::fill(m_pixels.begin(), m_pixels.end(), 0);
}

void TVelinBoard::FillRect(const TRect& rect, TVelinRgb color)
{
    auto adjust = [this](int c) {
        if (Brightness < 100) {
            c = c * Brightness / 100;
        } else if (Brightness > 100) {
            c = c + (Brightness - 100) * (255 - c) / 100;
        }
        return std::clamp(c, 0, 255);
    };
    const int r = adjust(color.Red), g = adjust(color.Green), b = adjust(color.Blue);
    const auto pixel = static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    const TRect clipped = IntersectRect(rect, GetBounds());
    for (int y = clipped.Top; y < clipped.Bottom; ++y) {
        std::fill(Row(y) + clipped.Left, Row(y) + clipped.Right, pixel);
    }
}

void TVelinBoard::CopyBoard(int x, int y, const TVelinBoard& source, const TRect& sourceRect)
{
    const TVelinClip c = ClipBlit(x, y, m_width, m_height, sourceRect, source.m_width, source.m_height);
    if (c.Empty()) {
        return;
    }
    // Row order chosen so that a copy within one board never reads a row it already wrote.
    const bool upward = &source == this && c.DestY > c.SourceY;
    for (int j = 0; j < c.Height; ++j) {
        const int k = upward ? c.Height - 1 - j : j;
        std::memmove(Row(c.DestY + k) + c.DestX, source.Row(c.SourceY + k) + c.SourceX,
                     static_cast<std::size_t>(c.Width) * 2);
    }
}

void TVelinBoard::Draw(int x, int y, TVelinSheet& sheet, const TRect& sourceRect)
{
    prepare(sheet, *this);
    const TVelinClip c = ClipBlit(x, y, m_width, m_height, sourceRect, sheet.Width(), sheet.Height());
    if (c.Empty()) {
        return;
    }
    TVelinBlend(sheet).Rect(Row(c.DestY) + c.DestX, m_pitch / 2, sheet.Row(c.SourceY) + c.SourceX, sheet.Width(),
                            c.Width, c.Height);
}

void TVelinBoard::StretchDraw(const TRect& destRect, TVelinSheet& sheet, const TRect& sourceRect)
{
    const int dw = destRect.Width(), dh = destRect.Height();
    const int sw = sourceRect.Width(), sh = sourceRect.Height();
    if (dw == sw && dh == sh) {
        Draw(destRect.Left, destRect.Top, sheet, sourceRect);
        return;
    }
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    prepare(sheet, *this);
    const TRect clipped = IntersectRect(destRect, GetBounds());
    if (clipped.IsEmpty()) {
        return;
    }
    // The source column of every destination column. They never decrease, so the ones inside
    // the sheet form one run; the columns outside it are never read.
    std::vector<int> columns(static_cast<std::size_t>(clipped.Width()));
    int first = clipped.Width(), end = 0;
    TScaledSteps column(static_cast<long long>(clipped.Left) - destRect.Left, sw, dw);
    for (int j = 0; j < clipped.Width(); ++j, column.Next()) {
        const long long sx = column.Value() + sourceRect.Left;
        if (sx >= 0 && sx < sheet.Width()) {
            columns[j] = static_cast<int>(sx);
            first = std::min(first, j);
            end = j + 1;
        }
    }
    if (first >= end) {
        return;
    }
    const int n = end - first;
    const TVelinColumnGather gather(sheet, columns.data() + first, n);
    const TVelinBlend blend(sheet);
    std::vector<std::uint8_t> gathered(static_cast<std::size_t>(gather.Padded()));
    long long gatheredRow = -1;
    TScaledSteps row(static_cast<long long>(clipped.Top) - destRect.Top, sh, dh);
    for (int k = 0; k < clipped.Height(); ++k, row.Next()) {
        const long long sy = row.Value() + sourceRect.Top;
        if (sy < 0 || sy >= sheet.Height()) {
            continue;
        }
        // Enlarged, consecutive rows repeat a source row: it is gathered once.
        if (sy != gatheredRow) {
            gather.Row(gathered.data(), static_cast<int>(sy));
            gatheredRow = sy;
        }
        blend.Span(Row(clipped.Top + k) + clipped.Left + first, gathered.data(), n);
    }
}

void TVelinBoard::DrawZoomed(double centreX, double centreY, double halfWidth, double halfHeight, double zoom,
                             TVelinSheet& sheet, const TRect& sourceRect)
{
    if (zoom == 1.0) {
        Draw(roundInt(centreX - halfWidth), roundInt(centreY - halfHeight), sheet, sourceRect);
        return;
    }
    StretchDraw(ZoomedRect(centreX, centreY, halfWidth, halfHeight, zoom), sheet, sourceRect);
}

TRect TVelinBoard::ZoomedRect(double centreX, double centreY, double halfWidth, double halfHeight, double zoom)
{
    return Rect(roundInt(centreX - zoom * halfWidth), roundInt(centreY - zoom * halfHeight),
                roundInt(centreX + zoom * halfWidth), roundInt(centreY + zoom * halfHeight));
}

void TVelinBoard::DrawRotated(int x, int y, int pivotX, int pivotY, int angle, double zoom, TVelinSheet& sheet,
                              const TRect& sourceRect)
{
    if (!(zoom > 0.0)) {
        return;
    }
    prepare(sheet, *this);
    const TRect source = IntersectRect(sourceRect, sheet.GetBounds());
    if (source.IsEmpty()) {
        return;
    }
    const double s = Sin256(angle), c = Cos256(angle);
    const double w = sourceRect.Width(), h = sourceRect.Height();
    const double x0 = x - zoom * (pivotX * c - pivotY * s);
    const double y0 = y - zoom * (pivotX * s + pivotY * c);
    const double cornersX[4] = {x0, x0 + zoom * w * c, x0 - zoom * h * s, x0 - zoom * h * s + zoom * w * c};
    const double cornersY[4] = {y0, y0 + zoom * w * s, y0 + zoom * h * c, y0 + zoom * h * c + zoom * w * s};
    long long left = truncInt(cornersX[0]), right = left, top = truncInt(cornersY[0]), bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min<long long>(left, truncInt(cornersX[i]));
        right = std::max<long long>(right, truncInt(cornersX[i]));
        top = std::min<long long>(top, truncInt(cornersY[i]));
        bottom = std::max<long long>(bottom, truncInt(cornersY[i]));
    }
    // The box includes its right and bottom corner; positions outside the source are skipped.
    left = std::max<long long>(left, 0);
    top = std::max<long long>(top, 0);
    right = std::min<long long>(right, m_width - 1);
    bottom = std::min<long long>(bottom, m_height - 1);
    if (left > right || top > bottom) {
        return;
    }
    const long long du = truncLong(c * 65536.0 / zoom);
    const long long dv = truncLong(-s * 65536.0 / zoom);
    const long long count = right - left + 1;
    const TStepRange columnsU(du, source.Left * 65536LL, source.Right * 65536LL, count);
    const TStepRange columnsV(dv, source.Top * 65536LL, source.Bottom * 65536LL, count);
    // First every row's readable span, then the pixels: apart, the rows' arithmetic runs on from
    // row to row instead of waiting behind each row's pixels.
    struct TRowRun {
        long long U, V;
        int Row, First, Count;
    };
    std::vector<TRowRun> runs(static_cast<std::size_t>(bottom - top + 1));
    std::size_t used = 0;
    const double ox = static_cast<double>(left - x);
    for (long long row = top; row <= bottom; ++row) {
        const double oy = static_cast<double>(row - y);
        const long long u0 = truncLong(divide(ox * c + oy * s, zoom) + pivotX + sourceRect.Left) * 65536;
        const long long v0 = truncLong(divide(-ox * s + oy * c, zoom) + pivotY + sourceRect.Top) * 65536;
        // A source position is read when its 16.16 coordinates fall inside the source rectangle;
        // both are linear in the column, so the readable columns form one span, found once per
        // row instead of testing every pixel of the bounding box.
        const TStepSpan us = columnsU.For(u0);
        const TStepSpan vs = columnsV.For(v0);
        const long long first = std::max(us.First, vs.First), end = std::min(us.End, vs.End);
        if (first < end) {
            runs[used++] = {u0 + first * du, v0 + first * dv, static_cast<int>(row), static_cast<int>(first),
                            static_cast<int>(end - first)};
        }
    }
    // Each span's indices are gathered and drawn as one run, like every other blit.
    const TVelinGather gather(sheet);
    const TVelinBlend blend(sheet);
    std::vector<std::uint8_t> gathered(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < used; ++i) {
        const TRowRun& r = runs[i];
        gather.Line(gathered.data(), r.U, du, r.V, dv, r.Count);
        blend.Span(Row(r.Row) + left + r.First, gathered.data(), r.Count);
    }
}

void TVelinBoard::DrawWaved(int centreX, int centreY, int halfWidth, int halfHeight, double zoom, int phase,
                            int wavelength, int amplitude, TVelinSheet& sheet, const TRect& sourceRect)
{
    if (wavelength <= 0) {
        return;
    }
    prepare(sheet, *this);
    const int sw = sourceRect.Width(), sh = sourceRect.Height();
    const int zhw = truncInt(zoom * halfWidth), zhh = truncInt(zoom * halfHeight);
    const int destLeft = centreX - zhw, destTop = centreY - zhh;
    const int destWidth = truncInt(zoom * sw), destHeight = truncInt(zoom * sh);
    if (sw <= 0 || sh <= 0 || destWidth <= 0 || destHeight <= 0 || zhw <= 0 || zhh <= 0) {
        return;
    }
    const int top = std::max(destTop, 0);
    const int bottom = std::min(destTop + destHeight, m_height);
    if (top >= bottom) {
        return;
    }
    const TVelinBlend blend(sheet);
    for (int k = 0; k < bottom - top; ++k) {
        const int destRow = top + k;
        const int sy = sourceRect.Top +
                       std::min(sh - 1, static_cast<int>(static_cast<long long>(sh) * (destRow - destTop) / (2 * zhh)));
        if (sy < 0 || sy >= sheet.Height()) {
            continue;
        }
        const int waveAngle =
            static_cast<int>((phase + static_cast<long long>(sh) * k * 256 / destHeight / wavelength) % 256);
        const int shift = truncInt(zoom * amplitude * Sin256(waveAngle));
        // Only the columns that land on the board are visited, so a huge zoom costs nothing; the
        // column rule is evaluated per visited column.
        const long long first = std::max<long long>(0, -static_cast<long long>(destLeft) - shift);
        const long long last = std::min<long long>(destWidth, static_cast<long long>(m_width) - destLeft - shift);
        const std::uint8_t* from = sheet.Row(sy);
        std::uint16_t* to = Row(destRow);
        for (long long j = first; j < last; ++j) {
            const long long sx =
                sourceRect.Left + std::min<long long>(sw - 1, static_cast<long long>(sw) * j / (2 * zhw));
            if (sx < 0 || sx >= sheet.Width()) {
                continue;
            }
            blend.Pixel(to + (destLeft + j + shift), from[sx]);
        }
    }
}

void TVelinBoard::StretchTo(TVelinPixels16 target, const TRect& destRect) const
{
    const int dw = destRect.Width(), dh = destRect.Height();
    if (target.Pixels == nullptr || dw <= 0 || dh <= 0 || m_width <= 0 || m_height <= 0) {
        return;
    }
    const TRect clipped = IntersectRect(destRect, TRect{0, 0, target.Width, target.Height});
    if (clipped.IsEmpty()) {
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(clipped.Width()));
    for (int j = 0; j < clipped.Width(); ++j) {
        columns[j] = static_cast<int>(static_cast<long long>(j + clipped.Left - destRect.Left) * m_width / dw);
    }
    auto* base = reinterpret_cast<std::uint8_t*>(target.Pixels);
    for (int k = 0; k < clipped.Height(); ++k) {
        const int sy = static_cast<int>(static_cast<long long>(k + clipped.Top - destRect.Top) * m_height / dh);
        const std::uint16_t* from = Row(sy);
        auto* to =
            reinterpret_cast<std::uint16_t*>(base + static_cast<std::ptrdiff_t>(clipped.Top + k) * target.Pitch) +
            clipped.Left;
        if (dw == m_width) {
            std::memcpy(to, from + clipped.Left - destRect.Left, static_cast<std::size_t>(clipped.Width()) * 2);
            continue;
        }
        for (int j = 0; j < clipped.Width(); ++j) {
            to[j] = from[columns[j]];
        }
    }
}
