#pragma once

#include "runtime/scenes/GameWindows.h"

#include <cstdint>

// What the debug screen shows: switches or variables.
enum class DebugMode { Switches = 0, Variables = 1 };

// The ten blocks of ten ids of the current page ("S [0001-0010]" ...).
class TLcfDebugLeftWindow : public TLcfWindow {
public:
    static constexpr int kRows = 10;

    void SetPage(DebugMode mode, int page);
    void DrawItem(int x, int y, int index) override;

private:
    DebugMode m_mode = DebugMode::Switches;
    int m_page = 0;
};

// The ten entries of the chosen block: id, name, and the switch's state or the variable's value.
// Rows past the database's last switch or variable stay empty.
class TLcfDebugRightWindow : public TLcfWindow {
public:
    static constexpr int kRows = 10;

    // position = page * 10 + block row.
    void SetBlock(DebugMode mode, int position);
    // The id of a row (0 when the database has no such switch or variable).
    int32_t IdAt(int row) const;
    void DrawItem(int x, int y, int index) override;

private:
    DebugMode m_mode = DebugMode::Switches;
    int m_position = 0;
};

// A variable's new value being typed: a sign and six digits, each changed by up and down.
class TLcfDebugValueWindow : public TLcfWindow {
public:
    static constexpr int kColumns = 7;
    static constexpr int32_t kLimit = 999999;

    TLcfDebugValueWindow() { Columns = kColumns; }

    // Opens at the value (cut to the six digits' range) with the cursor on the last digit.
    void Open(int32_t value);
    // The sign and the six digits as they stand ("-000000" is 0).
    int32_t Value() const { return m_negative ? -m_magnitude : m_magnitude; }

    TRect GetCursorRect(int index) const override;
    TRect GetItemRect(int index) const override { return GetCursorRect(index); }
    void DrawItem(int x, int y, int index) override;
    // Up and down change the sign or the digit under the cursor; left and right move it.
    void HandleInput() override;

private:
    // Kept apart, so that the sign stays as typed while the digits are 0.
    bool m_negative = false;
    int32_t m_magnitude = 0;
};

// The number of switches or variables the database names.
int32_t DebugEntryCount(DebugMode mode);
