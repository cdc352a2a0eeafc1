/*
 * Serves sines and cosines of 1/256-turn angles from two tables that are filled once and then only
 * read.
 */
#include "runtime/velin/VelinTrig.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Tables {
    std::array<double, 256> sine{};
    std::array<double, 256> cosine{};
    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            sine[i] = std::sin(i * std::numbers::pi / 128.0);
            cosine[i] = std::cos(i * std::numbers::pi / 128.0);
        }
        // The quarter turns are exact, so that a rotation by 64 is a clean quarter turn.
        sine[0] = 0.0;
        sine[64] = 1.0;
        sine[128] = 0.0;
        sine[192] = -1.0;
        cosine[0] = 1.0;
        cosine[64] = 0.0;
        cosine[128] = -1.0;
        cosine[192] = 0.0;
    }
};

const Tables& tables()
{
    // Built on the first call; C++ makes this initialisation thread-safe.
    static const Tables t;
    return t;
}

} // namespace

double Sin256(int angle)
{
    // The unsigned conversion makes the mask wrap negative angles too: -64 becomes index 192,
    // giving -1.
    return tables().sine[static_cast<unsigned>(angle) & 255u];
}

double Cos256(int angle)
{
    return tables().cosine[static_cast<unsigned>(angle) & 255u];
}
