/*
 * Finds the column and the row separately and joins them into one cell; missing either keeps the
 * caller's previous cell.
 */
#include "entity/BattleGrid.h"

int BattleGrid::cellOf(float x, float y, int previous) {
    int column = 0;
    if (x >= -20 && x <= 220) {
        column = 1;
    } else if (x >= 221 && x <= 440) {
        column = 2;
    } else if (x >= 441 && x <= 640) {
        column = 3;
    }
    // Rows 2 and 3 start just above 340 and 820.
    int row = 0;
    if (y >= -20 && y <= 340) {
        row = 1;
    } else if (y > 340 && y <= 820) {
        row = 2;
    } else if (y > 820 && y <= 1136) {
        row = 3;
    }
    if (column == 0 || row == 0) {
        return previous;
    }
    // (300, 500) is column 2, row 2: cell 5.
    return (row - 1) * 3 + column;
}
