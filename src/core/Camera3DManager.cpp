/*
 * Both create methods build a wrapper through Camera3D and pass it to registerCamera, which
 * numbers and stores it for lookup by id.
 */
#include "core/Camera3DManager.h"

Camera3DManager& Camera3DManager::getInstance() {
    static Camera3DManager m;
    return m;
}

void Camera3DManager::init() {
    // Drops just the map's share: a wrapper held elsewhere lives on with its old id, which a new
    // camera may then receive too.
    cur_Camera3D.clear();
    id = 0;
}

std::shared_ptr<Camera3D> Camera3DManager::registerCamera(std::shared_ptr<Camera3D> camera) {
    // Counting up first leaves 0 as the id of unregistered wrappers.
    camera->id = ++id;
    cur_Camera3D[camera->id] = camera;
    return camera;
}

std::shared_ptr<Camera3D> Camera3DManager::createOrthographic_Camera3D(float width, float height,
                                                                       float nearPlane, float farPlane) {
    return registerCamera(Camera3D::createOrthographic(width, height, nearPlane, farPlane));
}

std::shared_ptr<Camera3D> Camera3DManager::createPerspective_Camera3D(float fov, float aspect, float nearPlane,
                                                                      float farPlane) {
    return registerCamera(Camera3D::createPerspective(fov, aspect, nearPlane, farPlane));
}

std::shared_ptr<Camera3D> Camera3DManager::get_Camera3D(int cameraId) const {
    auto it = cur_Camera3D.find(cameraId);
    return it == cur_Camera3D.end() ? nullptr : it->second;
}
