#pragma once
// A 2D camera for a world larger than the canvas. Its position is the world
// point at the canvas centre. The owner calls update() once per frame:
// - shake: every `frequency` updates the offset flips and shrinks by
//   `attenuation`, for `duration` updates; it keeps its last value after.
// - follow: with a target, a dead zone of 30 points in x and 10 in y; the
//   goal is clamped to the bounds (the minimum wins when they cross); within
//   20 points of the goal the camera stands, from 200 away it jumps, between
//   it moves 0.15 of the way.
// - glide: without a target, towards the move target at the move speed.
#include "engine/Geometry.h"

#include <memory>

class Entity;

class Camera {
public:
    Camera() = default;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void set_min_max_xy(float minx, float miny, float maxx, float maxy);
    const eng::Vec2& get_position() const { return m_position; }
    // Nothing when the point is the position already.
    void set_position(float x, float y);
    // Position plus shake offset, written into one record that every call returns.
    const eng::Vec2& get_view_position();
    float get_scale() const { return m_scale; }
    const std::shared_ptr<Entity>& get_target() const { return m_target; }
    // The same target again does nothing; another (or none) stops a glide first.
    void set_target(const std::shared_ptr<Entity>& target);
    const eng::Vec2& get_offset() const { return m_offset; }
    void set_offset(float x, float y);
    // Duration in updates; the update count starts again at 0.
    void shake(float offsetX, float offsetY, int frequency, float attenuation, int duration);
    // Glide towards (x, y) at speed points per update; both coordinates must
    // be above 0 for a glide to run.
    void move_to(float x, float y, float speed);
    void stop_move();
    void update();
    void shaking();

    float m_minx = 0, m_miny = 0, m_maxx = 0, m_maxy = 0;
    float m_scale = 1;
    eng::Vec2 m_position;
    eng::Vec2 m_offset;
    eng::Vec2 m_offset_position;
    eng::Vec2 m_target_offset;
    std::shared_ptr<Entity> m_target;
    int m_shake_frequency = 0;
    float m_shake_attenuation = 0;
    int m_shake_duration = 0;
    int m_cur_frame = 0;
    float m_move_speed = 0;
    eng::Vec2 m_move_target;

private:
    float clampX(float v) const;
    float clampY(float v) const;
};
