#pragma once

// Geometry of the main window, shared with the test that presses its button.
namespace tunecask::layout {

inline constexpr int kWindowWidth = 350;
inline constexpr int kWindowHeight = 240;
inline constexpr int kPictureHeight = 170;
inline constexpr int kButtonX = 100;
inline constexpr int kButtonY = 178;
inline constexpr int kButtonWidth = 150;
inline constexpr int kButtonHeight = 28;

} // namespace tunecask::layout
