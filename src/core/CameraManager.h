#pragma once
// Holder of the current 2D follow camera; none until one is set.
#include "core/Camera.h"

#include <memory>

class CameraManager {
public:
    static CameraManager& getInstance();

    // No current camera.
    void init();
    // A new camera, not made current.
    std::shared_ptr<Camera> create_camera() const;
    void set_current_camera(const std::shared_ptr<Camera>& camera);
    const std::shared_ptr<Camera>& get_current_camera() const { return cur_camera; }

private:
    CameraManager() = default;
    std::shared_ptr<Camera> cur_camera;
};
