#pragma once

#include <cstdint>

// The game's units, passed unchanged from its data, and the gains and rates they stand for.
namespace tonvex {
inline constexpr int kMinTempo = 50;
inline constexpr int kMaxTempo = 150;

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Volume 0-100 percent on a perceptual (squared) curve: 100 is full, 50 a quarter, 0 silent.
float volumeToGain(int volume);

// Balance 0 left, 50 centre, 100 right, constant power, scaled so that the centre is unity.
StereoGain balanceToGain(int balance);

// Tempo 50-150 percent as a factor (values outside are held to that range).
double tempoFactor(int tempo);

// The resampling step in 32.32 fixed point that plays a sound of sourceRate at the given tempo.
std::uint64_t resampleStep(int sourceRate, int tempo);

// Milliseconds as output frames, never negative.
std::uint64_t millisecondsToFrames(std::int64_t milliseconds);
} // namespace tonvex
