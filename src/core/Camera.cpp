/*
 * Computes where the 2D camera stands on each update. The shake step runs first and changes just
 * the offset; then a target, if there is one, is followed, and otherwise a pending glide advances.
 * Both paths end in set_position, and get_view_position adds the offset on top, so shaking never
 * moves the stored position.
 */
#include "core/Camera.h"

#include "core/Entity.h"

#include <algorithm>
#include <cmath>

void Camera::set_min_max_xy(float minx, float miny, float maxx, float maxy) {
    m_minx = minx;
    m_miny = miny;
    m_maxx = maxx;
    m_maxy = maxy;
}

void Camera::set_position(float x, float y) {
    if (m_position.x == x && m_position.y == y) return;
    m_position = {x, y};
}

const eng::Vec2& Camera::get_view_position() {
    m_offset_position = {m_position.x + m_offset.x, m_position.y + m_offset.y};
    return m_offset_position;
}

void Camera::set_target(const std::shared_ptr<Entity>& target) {
    if (target == m_target) return;
    // Clears a glide ordered earlier, which would otherwise run once the target is taken away.
    stop_move();
    m_target = target;
}

void Camera::set_offset(float x, float y) { m_offset = {x, y}; }

void Camera::shake(float offsetX, float offsetY, int frequency, float attenuation, int duration) {
    set_offset(offsetX, offsetY);
    m_shake_frequency = frequency;
    m_shake_attenuation = attenuation;
    m_shake_duration = duration;
    m_cur_frame = 0;
}

void Camera::move_to(float x, float y, float speed) {
    m_move_target = {x, y};
    m_move_speed = speed;
}

void Camera::stop_move() {
    m_move_speed = 0;
    m_move_target = {0, 0};
}

// At most the maximum, then at least the minimum: crossed bounds give the minimum.
float Camera::clampX(float v) const { return std::max(std::min(v, m_maxx), m_minx); }
float Camera::clampY(float v) const { return std::max(std::min(v, m_maxy), m_miny); }

void Camera::shaking() {
    if (m_shake_frequency == 0 || m_shake_attenuation == 0) return;
    // Once both axes are within 1 the shake rests, and the remaining duration is no longer counted
    // down.
    if (std::abs(m_offset.x) <= 1 && std::abs(m_offset.y) <= 1) return;
    if (m_shake_duration <= 0) return;
    --m_shake_duration;
    ++m_cur_frame;
    // The counter was raised just before, so the first update already flips: offset 10,
    // attenuation 0.2 and frequency 3 give -8 on update 1 and 6.4 on update 4.
    if ((m_cur_frame - 1) % m_shake_frequency == 0) {
        const float keep = 1 - m_shake_attenuation;
        m_offset = {-m_offset.x * keep, -m_offset.y * keep};
    }
}

void Camera::update() {
    shaking();
    const eng::Vec2 p = m_position;
    if (m_target) {
        const EntityPosition& t = m_target->get_position();
        const float tx = t.x;
        const float ty = t.y + m_target_offset.y;
        eng::Vec2 goal = p;
        // The goal lies on the edge of the dead zone: a target 100 to the right gives a goal 70
        // away, and this update then moves 10.5.
        if (std::abs(tx - p.x) > 30) goal.x = tx > p.x ? tx - 30 : tx + 30;
        if (std::abs(ty - p.y) > 10) goal.y = ty > p.y ? ty - 10 : ty + 10;
        goal = {clampX(goal.x), clampY(goal.y)};
        const float d = std::hypot(goal.x - p.x, goal.y - p.y);
        if (d <= 20) return;
        if (d >= 200) {
            set_position(goal.x, goal.y);
            return;
        }
        const float k = 3.0f / 20.0f;
        set_position(clampX(p.x + (goal.x - p.x) * k), clampY(p.y + (goal.y - p.y) * k));
        return;
    }
    if (m_move_target.x > 0 && m_move_target.y > 0) {
        const float dx = m_move_target.x - p.x, dy = m_move_target.y - p.y;
        const float d = std::hypot(dx, dy);
        // The distance exceeds the speed here, so with a speed of 0 or more the division below
        // never meets 0.
        if (m_move_speed < d) {
            const eng::Vec2 next{p.x + dx / d * m_move_speed, p.y + dy / d * m_move_speed};
            if (next.x > 0 && next.y > 0) set_position(next.x, next.y);
        } else {
            stop_move();
        }
    }
}
