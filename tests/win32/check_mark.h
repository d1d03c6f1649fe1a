// The check mark of a 13-pixel check box, as Windows draws it: rows 3 to 9
// of the box, columns 3 to 9, '#' for a pixel of the mark.
#pragma once

namespace vell::test {

constexpr const char* kCheckMark[7] = {
    "......#", //
    ".....##", //
    "....###", //
    "#..###.", //
    "#####..", //
    "####...", //
    ".##....", //
};

// Whether (col, row) of a 13-pixel box is a pixel of the mark.
constexpr bool onCheckMark(int col, int row) {
    return col >= 3 && col <= 9 && row >= 3 && row <= 9 && kCheckMark[row - 3][col - 3] == '#';
}

} // namespace vell::test
