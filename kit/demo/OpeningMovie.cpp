#include "kit/demo/OpeningMovie.h"

#include "kit/demo/Canvas.h"
#include "kit/demo/Colours.h"
#include "kit/demo/Wave.h"

namespace demo {

namespace {

constexpr int kHorizon = 80;

// Dawn over the harbour: the sky brightens, the sun rises out of the sea and a small ship sails
// from the left towards the town.
Canvas frame(int n)
{
    Canvas c(kOpeningWidth, kOpeningHeight, masterPalette());
    const int light = n * 56 / (kOpeningFrames - 1); // sixteenths of a shade the sky gains
    for (int y = 0; y < kHorizon; ++y) {
        for (int x = 0; x < kOpeningWidth; ++x) {
            const bool low = bayer(x, y) < y * 16 / kHorizon;
            c.set(x, y,
                  low ? ditherTone(Ramp::Dusk, 40 + light + y / 2, x, y)
                      : ditherTone(Ramp::Deep, 24 + light + y / 2, x, y));
        }
    }
    // The sun climbs two pixels a picture; the sea hides its lower half at first.
    const int sunY = kHorizon + 6 - n * 2;
    c.fillCircle(112, sunY, 12, tone(Ramp::Gold, 6));
    c.fillCircle(112, sunY, 9, tone(Ramp::Gold, 7));
    for (int y = kHorizon; y < kOpeningHeight; ++y) {
        for (int x = 0; x < kOpeningWidth; ++x) {
            const bool crest = noise(x + n * 3, y, 7) < 24;
            c.set(x, y, crest ? tone(Ramp::Water, 6) : ditherTone(Ramp::Water, 24 + (y - kHorizon) / 2, x, y));
        }
    }
    // The sun's glitter on the water.
    for (int y = kHorizon + 2; y < kOpeningHeight; y += 3) {
        c.hline(106 + (noise(y, n, 3) & 7), y, 4, tone(Ramp::Gold, 7));
    }
    // The ship: hull, mast and sail.
    const int shipX = 8 + n * 3;
    c.fillTriangle(shipX, 92, shipX + 28, 92, shipX + 22, 99, tone(Ramp::Wood, 2));
    c.fillRect(shipX + 4, 90, 20, 3, tone(Ramp::Wood, 4));
    c.vline(shipX + 14, 66, 24, tone(Ramp::Wood, 1));
    c.fillTriangle(shipX + 15, 67, shipX + 15, 86, shipX + 26, 86, grey(15));
    c.fillTriangle(shipX + 13, 70, shipX + 13, 86, shipX + 4, 86, grey(13));
    return c;
}

void appendRgb(std::vector<std::uint8_t>& out, const Canvas& c)
{
    for (std::uint8_t index : c.pixels()) {
        const Rgb& colour = c.palette()[index];
        out.insert(out.end(), {colour.r, colour.g, colour.b});
    }
}

// Three seconds: a swell of waves and a rising fanfare.
std::vector<std::uint8_t> tune()
{
    using W = Synth::Wave;
    Synth s;
    s.tone(0, 3000, 300, 900, W::Noise, 8);
    const int notes[] = {392, 523, 659, 784, 659, 784, 1047};
    for (int i = 0; i < 7; ++i) {
        s.tone(400 + i * 300, i == 6 ? 800 : 320, notes[i], notes[i], W::Triangle, 35);
        s.tone(400 + i * 300, i == 6 ? 800 : 320, notes[i] / 2, notes[i] / 2, W::Square, 12);
    }
    return writeWave(s.samples());
}

} // namespace

Canvas homecomingPicture()
{
    const Canvas last = frame(kOpeningFrames - 1);
    Canvas big(kOpeningWidth * 2, kOpeningHeight * 2, last.palette());
    for (int y = 0; y < big.height(); ++y) {
        for (int x = 0; x < big.width(); ++x) {
            big.set(x, y, last.at(x / 2, y / 2));
        }
    }
    return big;
}

MovieSource openingMovie()
{
    MovieSource movie;
    for (int n = 0; n < kOpeningFrames; ++n) {
        appendRgb(movie.rgb, frame(n));
    }
    movie.wave = tune();
    return movie;
}

} // namespace demo
