#pragma once

#include "runtime/app/MainLoop.h"
#include "runtime/velin/VelinBoard.h"
#include "runtime/velin/VelinGeometry.h"
#include "runtime/velin/VelinSheet.h"

#include <functional>
#include <string_view>

class TLcfSystemGraphic;
class TVelinDraw;

// The base of every scene: two pictures of the screen's size for the transitions, and the frame
// loops that scenes run inside their own update (fades, flashes, transitions). The main loop
// calls Update and Draw through MainLoopScene.
class TLcfScene : public MainLoopScene {
public:
    static constexpr int kScreenWidth = 320;
    static constexpr int kScreenHeight = 240;
    // Showing and erasing with type 0 fade by this much per frame.
    static constexpr double kTransitionFade = 3;

    explicit TLcfScene(TVelinDraw& draw);
    TLcfScene(const TLcfScene&) = delete;
    TLcfScene& operator=(const TLcfScene&) = delete;

    // Clears both pictures; every scene's reset calls this first.
    void Initialize() override;
    // The scene's whole picture onto the screen board.
    void Draw(TVelinBoard& board) override = 0;

    // Draws and presents when the display is not lagging, then waits for the next frame.
    void DrawFrame();
    void DrawFrames(int count);
    // Play begins (a new game, a loaded one): the decision sound, the music fading out over 800 ms
    // while leave takes the scene away, 48 frames, the music stopped, 16 frames more.
    void LeaveForPlay(const std::function<void()>& leave);
    // Brightness up to 100 (down to 0) by step per frame, then draw, present and flush the input.
    void FadeIn(double step);
    void FadeOut(double step);
    // Two white flashes of ten frames each.
    void FlashScreen();
    // Brings the scene's picture in with transition type 0 ... 19 (others wait 41 frames).
    void ShowScreen(int type);
    // Takes the scene's picture away to black with the transition type.
    void EraseScreen(int type);

    // The centre of the zoom transition: the screen's centre, the player's place in the field.
    virtual TPoint TransitionCentre() const { return TPoint{160, 120}; }

protected:
    TVelinDraw& Display() { return m_draw; }
    TVelinBoard& Screen();
    TVelinBoard& OldPicture() { return m_oldPicture; }
    TVelinBoard& NewPicture() { return m_newPicture; }

private:
    bool drawAllowed();
    void presentIfAllowed();
    void flushInput();
    void runTransition(int type, bool showing);

    TVelinDraw& m_draw;
    TVelinBoard m_oldPicture;
    TVelinBoard m_newPicture;
};

// The base of every framed box: a window sheet composed from a frame sheet (frame and
// background, kept to restore cells) and a contents sheet (text and item pictures, one row
// taller than the visible rows: a ring that scrolling draws one row into), a cursor over a grid
// of items, scrolling with a slide and blinking arrows, and the opening and closing animation.
// Coordinates of items and cursor are in window pixels.
class TLcfWindow {
public:
    static constexpr int kRowHeight = 16;
    static constexpr int kOpenState = 8;

    TLcfWindow();
    virtual ~TLcfWindow() = default;
    TLcfWindow(const TLcfWindow&) = delete;
    TLcfWindow& operator=(const TLcfWindow&) = delete;

    // Items per row.
    int Columns = 1;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Derived by Setup; the message window and the number entry change some afterwards.
    int ColumnWidth = 0, RowHeight = kRowHeight, VisibleRows = 0, LeftMargin = 8, TopMargin = 8, ItemWidth = 0,
        ItemHeight = kRowHeight;
    int ItemCount = 0;
    int Cursor = 0;
    int TopRow = 0;
    // Pixels the contents are shifted while a scroll slides (moves 4 per frame towards 0).
    int ScrollOffset = 0;
    bool CursorVisible = false;
    // Takes input; its cursor blinks.
    bool Active = false;
    int CursorCounter = 0;
    // 1 ... 7 while opening, 8 open, 0 not there.
    int OpeningState = 0;
    // 0 not closing, 1 ... 7 while closing.
    int ClosingState = 0;
    int ArrowCounter = 0;

    // The cursor's rectangle for an item (in window coordinates).
    virtual TRect GetCursorRect(int index) const;
    // The item's place in the contents ring.
    virtual TRect GetItemRect(int index) const;
    // One item into the contents sheet at (x, y); the base draws nothing.
    virtual void DrawItem(int x, int y, int index) {}
    // Draws the row coming into view into its ring slot and starts a 16-pixel slide.
    virtual void ScrollDown();
    virtual void ScrollUp();
    // Cursor movement on the repeated buttons.
    virtual void HandleInput();
    // Frame and contents onto the window sheet, shifted by the scroll offset.
    virtual void Compose();
    // Redraws every visible item.
    virtual void Refresh();
    // Gone from the screen at once; the sheets are released.
    virtual void Close();
    // Starts the closing animation (ends with Close).
    virtual void StartClose();
    // Once per frame: animation, input, cursor blink, scroll slide.
    virtual void Update();
    // The window onto a board (usually the screen board).
    virtual void Draw(TVelinBoard& board);
    // Text into the contents; with immediate, and TopRow 0, also straight onto the window sheet.
    virtual void DrawText(int x, int y, bool immediate, int colour, std::string_view text);

    void Setup(int x, int y, int width, int height, bool animate);
    void SetupAndRefresh(int x, int y, int width, int height, bool animate);
    bool IsCreated() const { return m_window.Width() > 0 && m_window.Height() > 0; }
    bool IsOpen() const { return IsCreated() && ClosingState == 0 && OpeningState == kOpenState; }
    bool IsOpaqueOpen() const { return IsOpen() && !m_window.Transparent; }
    bool IsClosing() const { return ClosingState > 0; }
    // Restores an item's cell from the frame, with the cursor when asked and visible, and its
    // contents over it.
    void DrawCell(int index, bool withCursor);
    void SetCursor(int index);
    void SetTopRow(int row);
    // Hiding the cursor also deactivates; activating also shows the cursor.
    void SetCursorVisible(bool visible);
    void SetActive(bool active);

    TVelinSheet& WindowSheet() { return m_window; }
    TVelinSheet& FrameSheet() { return m_frame; }
    TVelinSheet& Contents() { return m_contents; }
    const TVelinSheet& WindowSheet() const { return m_window; }

protected:
    TLcfSystemGraphic& SystemGraphic();
    // Row count of the contents ring.
    int RingRows() const { return VisibleRows + 1; }
    // Draws one row into its ring slot (cleared first).
    void DrawRingRow(int row);
    // The share of the height hidden at top and bottom while opening or closing.
    double ShrinkFactor() const;

private:
    void restartCursor();

    TVelinSheet m_window;
    TVelinSheet m_frame;
    TVelinSheet m_contents;
};
