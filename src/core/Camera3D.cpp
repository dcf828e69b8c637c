/*
 * Wraps an engine camera and steers it from a cached position. update() works out x and y from the
 * cache and hands them to setPosition3D, which writes the cache and the engine camera together.
 * The wrapper may exist without an engine camera, so calls that forward to it check the pointer
 * first.
 */
#include "core/Camera3D.h"

#include "core/Entity.h"
#include "engine/Console.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<Camera3D> Camera3D::createOrthographic(float width, float height, float nearPlane,
                                                       float farPlane) {
    auto c = std::make_shared<Camera3D>();
    c->_Camera3D = eng::Camera::createOrthographic(width, height, nearPlane, farPlane);
    return c;
}

std::shared_ptr<Camera3D> Camera3D::createPerspective(float fov, float aspect, float nearPlane, float farPlane) {
    auto c = std::make_shared<Camera3D>();
    c->_Camera3D = eng::Camera::createPerspective(fov, aspect, nearPlane, farPlane);
    return c;
}

void Camera3D::setCameraFlag(unsigned short flag) {
    if (_Camera3D) _Camera3D->setCameraFlag(flag);
}

void Camera3D::setPosition3D(float x, float y, float z) {
    const eng::Vec3 p{x, y, z};
    // The comparison uses the cache, so a camera moved directly through _Camera3D goes unnoticed:
    // asking for the cached point again leaves it where it was moved.
    if (p == m_position) return;
    m_position = p;
    if (_Camera3D) _Camera3D->setPosition3D(p);
}

eng::Vec3 Camera3D::getPosition3D() const { return _Camera3D ? _Camera3D->getPosition3D() : eng::Vec3{}; }

void Camera3D::lookAt(eng::Vec3 target, eng::Vec3 up) {
    if (_Camera3D) _Camera3D->lookAt(target, up);
}

void Camera3D::set_min_max_xyz(float minx, float miny, float minz, float maxx, float maxy, float maxz) {
    m_minx = minx;
    m_miny = miny;
    m_minz = minz;
    m_maxx = maxx;
    m_maxy = maxy;
    m_maxz = maxz;
}

void Camera3D::set_target(const std::shared_ptr<Entity>& target) {
    if (target == m_target) return;
    stop_move();
    m_target = target;
}

void Camera3D::set_offset(float x, float y) {
    // Writes x and y one by one so that the z of the offset stays as it is.
    m_offset.x = x;
    m_offset.y = y;
}

void Camera3D::stop_move() {
    m_move_speed = 0;
    m_move_target = {0, 0};
}

void Camera3D::shake(float offsetX, float offsetY, int frequency, float attenuation, int durationFrames) {
    set_offset(offsetX, offsetY);
    m_shake_frequency = frequency;
    m_shake_attenuation = attenuation;
    m_shake_duration = durationFrames;
    m_cur_frame = 0;
}

void Camera3D::shaking() {
    if (m_shake_frequency == 0 || m_shake_attenuation == 0) return;
    if (std::abs(m_offset.x) <= 1 && std::abs(m_offset.y) <= 1) return;
    if (m_shake_duration <= 0) return;
    --m_shake_duration;
    ++m_cur_frame;
    // With offset 8, attenuation 0.5 and frequency 2, frame 1 gives -4, frame 3 gives 2 and frame
    // 5 gives -1, after which the check for offsets within 1 ends the shake.
    if ((m_cur_frame - 1) % m_shake_frequency == 0) {
        const float keep = 1 - m_shake_attenuation;
        m_offset.x = -m_offset.x * keep;
        m_offset.y = -m_offset.y * keep;
    }
}

void Camera3D::update() {
    shaking();
    // The shake has already advanced by now, so it runs down without a target too.
    if (!m_target) return;
    const EntityPosition& t = m_target->get_position();
    const float x = m_position.x;
    const float y = m_position.y;
    // Returns the start while the target is within the room, else the point that lies the room
    // short of it: from 0 to 100 with room 30 gives 70.
    auto slack = [](float from, float to, float room) {
        if (std::abs(to - from) <= room) return from;
        return to > from ? to - room : to + room;
    };
    // std::clamp requires the lower bound not to exceed the upper one, so the pair is sorted
    // first. Bounds still at 0 hold the wanted point at 0.
    auto clampX = [this](float v) { return std::clamp(v, std::min(m_minx, m_maxx), std::max(m_minx, m_maxx)); };
    auto clampY = [this](float v) { return std::clamp(v, std::min(m_miny, m_maxy), std::max(m_miny, m_maxy)); };
    const float wantX = clampX(slack(x, t.x, 30));
    const float wantY = clampY(slack(y, t.y + m_target_offset.y, 10));
    const float d = std::hypot(wantX - x, wantY - y);
    // Measured to the clamped point, so a target outside the bounds does not keep the camera
    // moving once it is near the edge.
    if (d <= 20) return;
    if (d >= 200) {
        setPosition3D(wantX, wantY, m_position.z);
        return;
    }
    // 3/20 of the distance, along the line to the wanted point.
    const float k = 3.0f / 20.0f;
    setPosition3D(clampX(x + (wantX - x) * k), clampY(y + (wantY - y) * k), m_position.z);
}
