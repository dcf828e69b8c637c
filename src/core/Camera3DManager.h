#pragma once
// Makes Camera3D wrappers and keeps them by id (1 for the first, never reused
// until init() starts the count again).
#include "core/Camera3D.h"

#include <map>
#include <memory>

class Camera3DManager {
public:
    static Camera3DManager& getInstance();

    // The load-time state: no cameras, last id 0.
    void init();

    std::shared_ptr<Camera3D> createOrthographic_Camera3D(float width, float height, float nearPlane,
                                                          float farPlane);
    std::shared_ptr<Camera3D> createPerspective_Camera3D(float fov, float aspect, float nearPlane,
                                                         float farPlane);
    // The camera registered under id, or null.
    std::shared_ptr<Camera3D> get_Camera3D(int id) const;

    std::map<int, std::shared_ptr<Camera3D>> cur_Camera3D;
    int id = 0;

private:
    Camera3DManager() = default;
    std::shared_ptr<Camera3D> registerCamera(std::shared_ptr<Camera3D> camera);
};
