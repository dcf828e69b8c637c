#pragma once

// The 3 x 3 partition of the battle canvas into cells 1 to 9: rows by y
// (-20..340, above 340..820, above 820..1136), columns by x (-20..220,
// 221..440, 441..640); cell = (row - 1) * 3 + column. Machine-gun bullets
// meet zombies only in the same cell, and zombies crowd by it.
struct BattleGrid {
    // The cell of (x, y), or `previous` when the point lies in no cell (off the
    // canvas, or in the gaps between 220 and 221 or 440 and 441).
    static int cellOf(float x, float y, int previous);
};
