/*
 * Runs a scrolling list window built from three sheets: m_frame keeps the empty frame, m_contents
 * holds item rows in a ring, and m_window is the composed picture that Draw stretches onto the
 * board. Setup comes first and makes the sheets; Refresh then fills them through DrawItem. Update
 * advances the opening, closing, cursor and slide by one step per call, and Draw shows the result.
 * Scrolling redraws one ring row and slides to it, while SetCursor and SetTopRow jump and refresh
 * the whole window.
 */
#include "runtime/scenes/GameWindows.h"

#include "runtime/graphics/GR_SystemGraphic.h"
#include "runtime/input/MultiInput.h"
#include "runtime/scenes/LS_Environment.h"

#include <algorithm>

namespace {

constexpr int kBlinkPeriod = 10;
constexpr int kArrowPeriod = 20;
constexpr int kScrollStep = 4;

} // namespace

TLcfWindow::TLcfWindow() = default;

TLcfSystemGraphic& TLcfWindow::SystemGraphic()
{
    return SceneEnvironment().SystemGraphic();
}

// Window coordinates, counted from TopRow. With a width of 320 and two columns, index 3 starts at
// 160 + 8 − 4 = 164 and is 144 + 8 = 152 wide, 4 pixels more than the item on either side.
TRect TLcfWindow::GetCursorRect(int index) const
{
    int left = (index % Columns) * ColumnWidth + LeftMargin - 4;
    int top = (index / Columns - TopRow) * kRowHeight + TopMargin;
    return Bounds(left, top, ItemWidth + 8, kRowHeight);
}

// The same cell in m_contents: the row is taken modulo the ring, independent of TopRow. In a ring
// of 5, row 7 lies in slot 2.
TRect TLcfWindow::GetItemRect(int index) const
{
    int left = (index % Columns) * ColumnWidth + LeftMargin - 4;
    int top = ((index / Columns) % RingRows()) * kRowHeight + TopMargin;
    return Bounds(left, top, ItemWidth + 8, kRowHeight);
}

void TLcfWindow::Setup(int x, int y, int width, int height, bool animate)
{
    Left = x;
    Top = y;
    Width = width;
    Height = height;
    // Columns is kept from before the call, so it has to be set ahead of Setup; the clamp protects
    // the divisions below.
    Columns = std::max(1, Columns);
    ColumnWidth = width / Columns;
    RowHeight = kRowHeight;
    VisibleRows = std::max(0, (height - 16) / kRowHeight);
    LeftMargin = 8;
    TopMargin = 8;
    ItemWidth = width / Columns - 16;
    ItemHeight = kRowHeight;
    // Only a default: another count has to be set after Setup and before the items are drawn.
    ItemCount = VisibleRows;
    Cursor = TopRow = ScrollOffset = 0;
    CursorVisible = Active = false;
    CursorCounter = ArrowCounter = 0;

    TLcfSystemGraphic& system = SystemGraphic();
    m_window.SetSize(width, height);
    m_frame.SetSize(width, height);
    // One row taller than the window, which gives the ring room for the row sliding in.
    m_contents.SetSize(width, height + kRowHeight);
    for (TVelinSheet* sheet : {&m_window, &m_frame, &m_contents}) {
        for (int i = 0; i < 256; ++i) {
            const TVelinRgb& c = system.Sheet().Palette()[static_cast<size_t>(i)];
            sheet->SetPaletteEntry(i, c.Red, c.Green, c.Blue);
        }
        sheet->UpdateColors();
    }
    m_window.Transparent = false;
    system.DrawWindow(m_window, 0, 0, width, height);
    // Saved before any cursor or text is drawn, so that cells can later be restored from it.
    m_frame.CopyRect(0, 0, m_window, m_window.GetBounds());
    m_contents.FillRect(m_contents.GetBounds(), 0);
    m_contents.Transparent = true;
    OpeningState = animate ? 1 : kOpenState;
    if (ClosingState == 1) {
        ClosingState = 0;
    }
}

void TLcfWindow::SetupAndRefresh(int x, int y, int width, int height, bool animate)
{
    Setup(x, y, width, height, animate);
    Refresh();
}

void TLcfWindow::DrawRingRow(int row)
{
    int slot = row % RingRows();
    // Clears what an earlier row left in the slot; cells past ItemCount then stay blank.
    m_contents.FillRect(Bounds(0, slot * kRowHeight + TopMargin, m_contents.Width(), kRowHeight), 0);
    for (int c = 0; c < Columns; ++c) {
        int index = row * Columns + c;
        if (index < ItemCount) {
            TRect r = GetItemRect(index);
            DrawItem(r.Left + 4, r.Top, index);
        }
    }
}

void TLcfWindow::ScrollDown()
{
    // With 4 visible rows and TopRow 2, row 6 is drawn and TopRow becomes 3. The negative offset
    // makes Compose still start at row 2, so the picture does not jump before the slide.
    DrawRingRow(TopRow + VisibleRows);
    ++TopRow;
    ScrollOffset = -kRowHeight;
}

void TLcfWindow::ScrollUp()
{
    if (TopRow <= 0) {
        return;
    }
    DrawRingRow(TopRow - 1);
    --TopRow;
    ScrollOffset = kRowHeight;
}

void TLcfWindow::HandleInput()
{
    if (MultiInput == nullptr || ItemCount <= 0) {
        return;
    }
    uint16_t keys = MultiInput->Repeated();
    if (Columns == 1) {
        // A list longer than the window stops at its ends, a shorter one wraps: with 4 items, Down
        // from 3 gives 0 and Up from 0 gives 3.
        if (ItemCount > VisibleRows) {
            if (keys & TMultiInput::Down) {
                Cursor = std::min(ItemCount - 1, Cursor + 1);
            }
            if (keys & TMultiInput::Up) {
                Cursor = std::max(0, Cursor - 1);
            }
        } else {
            if (keys & TMultiInput::Down) {
                Cursor = (Cursor + 1) % ItemCount;
            }
            if (keys & TMultiInput::Up) {
                Cursor = (Cursor + ItemCount - 1) % ItemCount;
            }
        }
    } else {
        if (keys & TMultiInput::Down) {
            bool rowsBelow = (TopRow + VisibleRows) * Columns < ItemCount;
            // Down may enter a shorter last row while that row is still below the window: with 7
            // items in 2 columns and 3 visible rows at the top, 5 moves to 6.
            if (Cursor < ItemCount - Columns || rowsBelow) {
                Cursor = std::min(ItemCount - 1, Cursor + Columns);
            }
        }
        if ((keys & TMultiInput::Up) && Cursor >= Columns) {
            Cursor -= Columns;
        }
        if ((keys & TMultiInput::Right) && Cursor < ItemCount - 1) {
            ++Cursor;
        }
        if ((keys & TMultiInput::Left) && Cursor > 0) {
            --Cursor;
        }
    }
    Cursor = std::max(0, Cursor);
    int row = Cursor / Columns;
    if (row < TopRow) {
        ScrollUp();
    } else if (row >= TopRow + VisibleRows) {
        ScrollDown();
    }
}

void TLcfWindow::Compose()
{
    m_window.CopyRect(0, 0, m_frame, m_frame.GetBounds());
    int ringHeight = RingRows() * kRowHeight;
    int visibleHeight = VisibleRows * kRowHeight;
    if (visibleHeight <= 0) {
        return;
    }
    // The ring is read from the top row's slot (shifted by the slide) and wraps at its end.
    int start = ((TopRow % RingRows()) * kRowHeight + ScrollOffset) % ringHeight;
    // The remainder keeps its sign in C++: at slot 0, sliding down, the start is one row below
    // zero and moves to the ring's last slot.
    if (start < 0) {
        start += ringHeight;
    }
    // Two pieces when the view passes the ring's end: in a ring of 5 with 4 visible rows and slot
    // 3 on top, slots 3 and 4 come first, then 0 and 1.
    int first = std::min(ringHeight - start, visibleHeight);
    m_window.CopyRect(0, TopMargin, m_contents, Bounds(0, start + TopMargin, m_contents.Width(), first));
    if (first < visibleHeight) {
        m_window.CopyRect(0, TopMargin + first, m_contents,
                          Bounds(0, TopMargin, m_contents.Width(), visibleHeight - first));
    }
}

void TLcfWindow::Refresh()
{
    if (!IsCreated()) {
        return;
    }
    m_window.CopyRect(0, 0, m_frame, m_frame.GetBounds());
    m_contents.FillRect(m_contents.GetBounds(), 0);
    for (int r = 0; r < VisibleRows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            int index = (TopRow + r) * Columns + c;
            if (index < ItemCount) {
                TRect rect = GetItemRect(index);
                DrawItem(rect.Left + 4, rect.Top, index);
            }
            // Called for empty cells too; no cursor is drawn, so it returns with the next blink
            // step or restartCursor.
            DrawCell(index, false);
        }
    }
}

void TLcfWindow::Close()
{
    CursorVisible = Active = false;
    OpeningState = ClosingState = 0;
    m_window.Release();
    m_frame.Release();
    m_contents.Release();
}

void TLcfWindow::StartClose()
{
    if (!IsCreated()) {
        return;
    }
    // Redraws the cells without the cursor, which would otherwise stay in the picture while the
    // window closes.
    Refresh();
    CursorVisible = Active = false;
    OpeningState = 0;
    ClosingState = 1;
}

void TLcfWindow::Update()
{
    ++ArrowCounter;
    if (ClosingState == 0) {
        if (OpeningState >= 1 && OpeningState < kOpenState) {
            ++OpeningState;
        }
    } else if (++ClosingState >= kOpenState) {
        ClosingState = 0;
        // Still 0 only when no Setup followed StartClose; a window set up again meanwhile keeps
        // its sheets.
        if (OpeningState == 0) {
            Close();
        }
    }
    if (IsOpen() && CursorVisible) {
        // Input waits until a slide has ended, so a second scroll cannot begin in the middle of
        // one.
        if (ScrollOffset == 0 && Active) {
            int old = Cursor;
            HandleInput();
            if (Cursor != old) {
                SceneEnvironment().PlaySystemSound(SystemSound::Cursor);
                DrawCell(old, false);
                // Zero passes the blink test below, so the new cell is highlighted in this same
                // update.
                CursorCounter = 0;
            }
        }
        if (CursorCounter % kBlinkPeriod == 0) {
            DrawCell(Cursor, true);
        }
        ++CursorCounter;
    }
    if (ScrollOffset != 0) {
        // The last step is cut to what remains, so the offset lands on 0: from 6 it goes to 2,
        // then 0.
        ScrollOffset += ScrollOffset > 0 ? -std::min(kScrollStep, ScrollOffset) : std::min(kScrollStep, -ScrollOffset);
        if (ScrollOffset == 0) {
            Compose();
            CursorCounter = 0;
            DrawCell(Cursor, true);
        }
    }
}

// The share of the height cut from the top and again from the bottom. Opening state 4 gives (1 −
// 3/7) / 2, about 0.286, so a height of 80 loses 22 at each end; closing state 1 gives 1/14.
double TLcfWindow::ShrinkFactor() const
{
    if (ClosingState > 0) {
        return ClosingState / 7.0 / 2.0;
    }
    if (OpeningState >= 1 && OpeningState < kOpenState) {
        return (1.0 - (OpeningState - 1) / 7.0) / 2.0;
    }
    return OpeningState == kOpenState ? 0.0 : 0.5;
}

void TLcfWindow::Draw(TVelinBoard& board)
{
    if (!IsCreated()) {
        return;
    }
    if (ScrollOffset != 0) {
        Compose();
    }
    int shrink = static_cast<int>(Height * ShrinkFactor());
    TRect dest = Rect(Left, Top + shrink, Left + Width, Top + Height - shrink);
    if (!dest.IsEmpty()) {
        board.StretchDraw(dest, m_window, m_window.GetBounds());
    }
    // The arrows show for 20 updates and hide for the next 20.
    if ((ArrowCounter / kArrowPeriod) % 2 == 0) {
        int x = Left + Width / 2 - 8;
        if (TopRow > 0) {
            SystemGraphic().DrawUpArrow(board, x, Top);
        }
        if ((TopRow + VisibleRows) * Columns < ItemCount) {
            SystemGraphic().DrawDownArrow(board, x, Top + Height - 8);
        }
    }
}

void TLcfWindow::DrawText(int x, int y, bool immediate, int colour, std::string_view text)
{
    if (!IsCreated()) {
        return;
    }
    SystemGraphic().DrawText(m_contents, x, y, text, colour);
    // Ring and window coordinates agree only while TopRow is 0. The strip copied is 6 pixels a
    // byte plus 1, so three bytes take 19. Refresh clears m_contents, so text drawn here lasts
    // only until then unless DrawItem repeats it.
    if (immediate && TopRow == 0) {
        m_window.CopyRect(x, y + 2, m_contents, Bounds(x, y + 2, 6 * static_cast<int>(text.size()) + 1, 13));
    }
}

void TLcfWindow::DrawCell(int index, bool withCursor)
{
    int row = index / Columns;
    // A cell outside the visible rows would paint its contents over the frame.
    if (!IsCreated() || row < TopRow || row >= TopRow + VisibleRows) {
        return;
    }
    TRect r = GetCursorRect(index);
    // Frame, cursor, contents, in this order: the frame wipes the old cursor, and the text has to
    // lie over the new one. An inactive window keeps cursor picture 1 without blinking.
    m_window.CopyRect(r.Left, r.Top, m_frame, r);
    if (CursorVisible && withCursor) {
        SystemGraphic().DrawCursor(m_window, r, Active ? (CursorCounter / kBlinkPeriod) % 2 : 1);
    }
    m_window.CopyRect(r.Left, r.Top, m_contents, GetItemRect(index));
}

void TLcfWindow::SetCursor(int index)
{
    DrawCell(Cursor, false);
    // An empty list gives 0, since the lower bound is applied last.
    Cursor = std::max(0, std::min(index, ItemCount - 1));
    int row = Cursor / Columns;
    if (row < TopRow) {
        SetTopRow(row);
    } else if (row >= TopRow + VisibleRows) {
        // Puts the row at the bottom: row 9 with 4 visible rows makes row 6 the top.
        SetTopRow(row - VisibleRows + 1);
    }
}

void TLcfWindow::SetTopRow(int row)
{
    TopRow = std::max(0, row);
    Refresh();
}

void TLcfWindow::SetCursorVisible(bool visible)
{
    CursorVisible = visible;
    if (!visible) {
        // An active window has a visible cursor: hiding it deactivates here, and SetActive shows
        // it when activating.
        Active = false;
    }
    restartCursor();
}

void TLcfWindow::SetActive(bool active)
{
    Active = active;
    if (active) {
        CursorVisible = true;
    }
    restartCursor();
}

void TLcfWindow::restartCursor()
{
    CursorCounter = 0;
    // With CursorVisible false this call erases the cursor, since DrawCell then restores only
    // frame and contents.
    DrawCell(Cursor, true);
}
