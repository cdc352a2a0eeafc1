#pragma once

#include "runtime/velin/VelinGeometry.h"

#include <functional>
#include <vector>

class TVelinBoard;

// One screen transition of types 1 ... 19 over 41 steps. Showing brings the new picture in over
// the old one; erasing takes the old picture away (the new picture is then black). Every step
// draws onto the screen board; the scene decides when steps are presented.
class TLcfTransition {
public:
    static constexpr int kSteps = 41;
    static constexpr int kLastType = 19;

    // random(n) answers 0 ... n - 1 (the shuffles and the mosaic's phase use it).
    using Random = std::function<int(int)>;

    TLcfTransition(int type, bool showing, const TVelinBoard& oldPicture, const TVelinBoard& newPicture, TPoint centre,
                   Random random);

    // Types 1 to 8 copy part of the source on every step; the picture builds up.
    static bool Accumulates(int type) { return type >= 1 && type <= 8; }

    // Draws step s (0 ... 40) onto the screen.
    void Step(TVelinBoard& screen, int s);

private:
    void copyBlocks(TVelinBoard& screen, int s);
    void copyRows(TVelinBoard& screen, int top, int count);
    void copyColumns(TVelinBoard& screen, int left, int count);
    void split(TVelinBoard& screen, int s);
    void quarters(TVelinBoard& screen, int s);
    void zoom(TVelinBoard& screen, int s);
    void mosaic(TVelinBoard& screen, int s);
    void wave(TVelinBoard& screen, int s);

    int m_type;
    bool m_showing;
    const TVelinBoard& m_old;
    const TVelinBoard& m_new;
    TPoint m_centre;
    Random m_random;
    // Types 1 ... 3: the order in which the 4 x 4 blocks are copied.
    std::vector<int> m_blocks;
};

// One frame of the cross-fade of type 0: in step s (0 ... 40) every 5-6-5 field of the screen
// becomes (old x h + new x (257 - h)) div 256 with h = 256 - trunc(6.4 s).
void CrossFadeStep(TVelinBoard& screen, const TVelinBoard& oldPicture, const TVelinBoard& newPicture, int s);

// The default random source of the game (the C library's, seeded at start-up).
int TransitionRandom(int n);
