// The in-memory text screen: 25 rows by 80 columns of (character, colour),
// like the video memory of a colour text display.
#pragma once

#include <array>
#include <cstdint>

namespace zb {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
    std::uint8_t ch = ' ';  // code page 437 byte
    std::uint8_t fg = 7;    // 0..15, 16..31 = the same colour blinking
    std::uint8_t bg = 0;    // 0..7
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
    std::array<Cell, kRows * kCols> cells{};
    int cursor_row = 1;  // 1-based
    int cursor_col = 1;
    bool cursor_visible = false;

    // Row 1..25, column 1..80; callers keep inside the screen.
    Cell& at(int row, int col) { return cells[(row - 1) * kCols + (col - 1)]; }
    const Cell& at(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
};

}  // namespace zb
