/*
 * Shares one current camera through a single instance; creating a camera and making it current are
 * separate steps.
 */
#include "core/CameraManager.h"

CameraManager& CameraManager::getInstance() {
    static CameraManager m;
    return m;
}

void CameraManager::init() { cur_camera.reset(); }

std::shared_ptr<Camera> CameraManager::create_camera() const { return std::make_shared<Camera>(); }

void CameraManager::set_current_camera(const std::shared_ptr<Camera>& camera) { cur_camera = camera; }
