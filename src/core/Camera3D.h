#pragma once
// One 3D camera of the engine, with the position it was last given. The
// battle layer adds `_Camera3D` to its layer itself and calls its lookAt.
// - setPosition3D skips a point equal to the cached one (so a first call with
//   (0, 0, 0) does nothing); getPosition3D reads the camera, not the cache.
// - The follow and shake state below is carried for the follow camera's
//   sake; nothing applies the shake offset to the camera.
// - Without a camera every forwarding call does nothing.
#include "engine/Camera.h"

#include <memory>

class Entity;

class Camera3D {
public:
    Camera3D() = default;
    Camera3D(const Camera3D&) = delete;
    Camera3D& operator=(const Camera3D&) = delete;

    // Unregistered wrappers; Camera3DManager registers its own.
    static std::shared_ptr<Camera3D> createOrthographic(float width, float height, float nearPlane,
                                                        float farPlane);
    // Field of view in degrees, aspect = width / height.
    static std::shared_ptr<Camera3D> createPerspective(float fov, float aspect, float nearPlane,
                                                       float farPlane);

    void setCameraFlag(unsigned short flag);
    void setPosition3D(float x, float y, float z);
    eng::Vec3 getPosition3D() const;
    void lookAt(eng::Vec3 target, eng::Vec3 up);

    void set_min_max_xyz(float minx, float miny, float minz, float maxx, float maxy, float maxz);
    // The cached position.
    eng::Vec3 get_position() const { return m_position; }
    float get_scale() const { return m_scale; }
    const std::shared_ptr<Entity>& get_target() const { return m_target; }
    // A new target stops any move first; the same target again does nothing.
    void set_target(const std::shared_ptr<Entity>& target);
    eng::Vec3 get_offset() const { return m_offset; }
    void set_offset(float x, float y);
    void stop_move();

    // Sets the offset and the shake, and counts frames from 0 again.
    void shake(float offsetX, float offsetY, int frequency, float attenuation, int durationFrames);
    // One frame of shake: on frames 1, 1 + frequency, ... the offset flips
    // and shrinks by (1 - attenuation).
    void shaking();
    // Shakes, then follows the target within the bounds (x 30, y 10 slack;
    // a jump from 200 away, else 3/20 of the way; z stays as it is).
    void update();

    const eng::CameraPtr& get_Camera3D() const { return _Camera3D; }

    eng::CameraPtr _Camera3D;
    eng::Vec3 m_position;
    float m_minx = 0, m_miny = 0, m_maxx = 0, m_maxy = 0;
    // Set only by set_min_max_xyz.
    float m_minz = 0, m_maxz = 0;
    float m_scale = 1;
    eng::Vec3 m_offset, m_offset_position, m_target_offset;
    std::shared_ptr<Entity> m_target;
    int m_shake_frequency = 0;
    float m_shake_attenuation = 0;
    int m_shake_duration = 0;
    int m_cur_frame = 0;
    float m_move_speed = 0;
    eng::Vec2 m_move_target;
    int id = 0;
};
