#pragma once
// One cell reached by the grid path finder: its position, the node it was
// reached from, the cost from the start (g), the estimate to the goal (h) and
// the value the open list is ordered by (f). f follows g alone, so the search
// widens by cost from the start; the estimate is kept but not used.
class Mark {
public:
    struct Point {
        int x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    void init();
    // Position and parent; with a parent also the estimate, g = parent g + cost
    // and f = g.
    void creat(int x, int y, Mark* parent, int cost, int estimate);
    // Takes the parent when the route through it is cheaper than f.
    void takeBestPare(Mark* parent, int cost, int estimate);

    Point get_point() const { return {_posX, _posY}; }
    int get_posX() const { return _posX; }
    int get_posY() const { return _posY; }
    Mark* get_pMark() const { return _pare; }
    int get_f() const { return _f; }
    int get_g() const { return _g; }
    int get_h() const { return _h; }

private:
    Mark* _pare = nullptr;
    int _g = 0, _h = 0, _f = 0;
    int _posX = 0, _posY = 0;
};
