/*
 * Checks the SDL window layer on a dummy video driver: first the table from scancodes to virtual
 * keys, then one window taken through opening, mode changes, a present and closing. Input for the
 * window is pushed into SDL's own event queue and read back through pollEvent, so the queue has to
 * be empty before the pushes start.
 */
#include "runtime/platform/sdl/SdlDisplay.h"

#include "runtime/platform/VirtualKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

TEST(SdlDisplay, ScancodesBecomeVirtualKeys)
{
    struct Case {
        SDL_Scancode scancode;
        int key;
    } cases[] = {
        {SDL_SCANCODE_Z, 'Z'},     {SDL_SCANCODE_A, 'A'},       {SDL_SCANCODE_0, '0'},      {SDL_SCANCODE_9, '9'},
        {SDL_SCANCODE_RETURN, 13}, {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},  {SDL_SCANCODE_SPACE, 32},
        {SDL_SCANCODE_INSERT, 45}, {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},      {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},   {SDL_SCANCODE_KP_0, 96},     {SDL_SCANCODE_KP_2, 98},    {SDL_SCANCODE_KP_8, 104},
        {SDL_SCANCODE_F4, 115},    {SDL_SCANCODE_F5, 116},      {SDL_SCANCODE_F12, 123},    {SDL_SCANCODE_LSHIFT, 16},
        {SDL_SCANCODE_RCTRL, 17},  {SDL_SCANCODE_LALT, 18},     {SDL_SCANCODE_CAPSLOCK, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtualKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(SdlDisplay, DummyWindowPresentsAndTranslatesEvents)
{
    SdlDisplay display(SdlDisplay::Video::Dummy);
    display.open("test", ScreenMode::Window, 2);
    // The mouse pointer shows in a window and hides in full screen.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    display.setMode(ScreenMode::FullScreen, 2);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_GE(display.maxWindowScale(), 1);
    display.setMode(ScreenMode::Window, 1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_GT(display.colorDepth(), 15);

    // A bottom-up picture: rows a negative pitch apart.
    std::vector<uint16_t> pixels(320 * 240, 0x07E0);
    // The pointer is to the last stored row, at index 239 * 320 = 76480. Each step of -640 bytes
    // (320 pixels of 2 bytes) goes one row back, so the walk ends at pixels[0] and stays inside
    // the vector.
    display.present(&pixels[239 * 320], -640);

    DisplayEvent drop;
    // Opening the window and changing its mode can queue events of their own, which would
    // otherwise turn up in seen.
    while (display.pollEvent(drop)) {
    }
    // The event is zeroed, so the keycode stays 0 and the scancode alone tells which key it is.
    auto key = [](Uint32 type, SDL_Scancode scancode, Uint8 repeat) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDL_SCANCODE_F5, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_F5, 1); // auto-repeat: no new press
    key(SDL_KEYUP, SDL_SCANCODE_F5, 0);
    key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, 0); // no virtual key
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&button);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<std::pair<DisplayEvent::Type, int>> seen;
    DisplayEvent e;
    while (display.pollEvent(e)) {
        seen.emplace_back(e.type, e.key);
    }
    using T = DisplayEvent::Type;
    // Six events went in and four come out: the auto-repeat and Caps Lock are dropped. As e is
    // reused, the 0 with Quit also shows that the mouse button's key is not left over.
    EXPECT_EQ(seen, (std::vector<std::pair<T, int>>{
                        {T::KeyDown, vk::F5}, {T::KeyUp, vk::F5}, {T::KeyDown, vk::RButton}, {T::Quit, 0}}));
    display.close();
}
