#pragma once
// Tile and plane geometry for a world of walking characters: tiles of 50 x 30
// points, distances, circles, sectors, turning about a point and the parabola
// of a knocked-back flight. Angles are in radians unless a name says degrees.
#include "engine/Geometry.h"

#include <optional>

class gameutils {
public:
    static constexpr int TILE_WIDTH_PIXEL = 50;
    static constexpr int TILE_HEIGHT_PIXEL = 30;

    // The tile a point lies in (floor, so -1 is tile -1).
    static int x_pos_2_tile(double x);
    static int y_pos_2_tile(double y);

    static double position_distance(double x1, double y1, double x2, double y2);
    // The point `distance` from point 1 towards point 2; point 1 itself when the
    // two points coincide (there is no direction to go).
    static eng::Vec2 get_point_by_dist(double x1, double y1, double x2, double y2, double distance);
    // Strictly inside: a point on the circle is outside.
    static bool is_point_in_circle(double px, double py, double cx, double cy, double r);

    static double radian_to_angle(double r);
    static double angle_to_radian(double a);
    static double get_radian(double x1, double y1, double x2, double y2);

    // - Whether the point lies in the sector of radius r around the centre whose
    //   axis is `direction`, measured clockwise, and whose full opening is
    //   `spread`. Points closer than 5 to the centre always count.
    // - get_fan_center_pos gives the point r along that same axis.
    static bool is_point_infan(double px, double py, double cx, double cy, double r, double direction,
                               double spread);
    static eng::Vec2 get_fan_center_pos(double cx, double cy, double r, double direction);

    // Point 2 turned about point 1 by `degrees` clockwise.
    static eng::Vec2 get_angle_pos(double x1, double y1, double x2, double y2, double degrees);

    // y = a x^2 + b x + c
    struct FlyCurve {
        double a = 0, b = 0, c = 0;
    };
    // The parabola through p1, p2 and (mean x, lower y + height); none when the
    // two points share their x.
    static std::optional<FlyCurve> calc_hit_fly_abc(eng::Vec2 p1, eng::Vec2 p2, double height);
    static double get_hit_flyY(const FlyCurve& curve, double x);
};
