/*
 * Sets a search cell's parent and costs, and lowers them when a cheaper route turns up.
 */
#include "utils/Mark.h"

void Mark::init() { *this = Mark(); }

void Mark::creat(int x, int y, Mark* parent, int cost, int estimate) {
    _posX = x;
    _posY = y;
    _pare = parent;
    if (parent) {
        _h = estimate;
        _g = parent->_g + cost;
        _f = _g;
    }
}

void Mark::takeBestPare(Mark* parent, int cost, int estimate) {
    // A tie keeps the old parent, as with f 24 against 10 + 14.
    if (!parent || _f <= parent->_g + cost) return;
    _pare = parent;
    _h = estimate;
    _g = parent->_g + cost;
    _f = _g;
}
