#pragma once
// One finger (or the mouse) on the canvas, in design points.
#include "engine/Geometry.h"

namespace eng {

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(int id, Vec2 p) {
        id_ = id;
        location_ = previous_ = start_ = p;
    }
    void moveTo(Vec2 p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

} // namespace eng
