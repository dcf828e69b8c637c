#pragma once
// A 3D camera. While it is on the running scene it adds a camera pass to the
// director: every node whose camera mask holds the camera's flag is drawn
// once more through this camera's view.
//
// - The eye (position3D), the target and the up vector are in the parent's
//   space; the parent's world transform applies to all three, so a camera
//   that is the child of a layer at the origin sees in design points.
// - Orthographic only. The view keeps its scale (one view unit is one design
//   point when the view is as wide as the canvas) and the eye projects to the
//   design origin, bottom left: the view volume x in [0, width], y in
//   [0, height] fills the canvas. With the battle camera at (640, 418, 772)
//   looking along (-1, -1, -1), the ground centred at (320, 568, 0) then
//   lands at the canvas centre.
// - The projected z is the depth along the line of sight, larger when nearer
//   the eye (as z is for the default camera); meshes sort on it.
#include "engine/Node.h"

namespace eng {

class Camera : public Node {
public:
    static std::shared_ptr<Camera> createOrthographic(float width, float height, float nearPlane,
                                                      float farPlane);
    Camera();
    ~Camera() override;

    void lookAt(Vec3 target, Vec3 up = {0, 1, 0});
    Vec3 getLookTarget() const { return target_; }
    Vec3 getUpVector() const { return up_; }

    void setCameraFlag(CameraFlag flag) { setCameraFlag(static_cast<unsigned short>(flag)); }
    void setCameraFlag(unsigned short flag);
    unsigned short getCameraFlag() const { return flag_; }
    // Passes draw by increasing depth; the default camera is at 0, so a user
    // camera at -1 draws below the 2D content.
    void setDepth(int depth);
    int getDepth() const { return depth_; }

    float getViewWidth() const { return width_; }
    float getViewHeight() const { return height_; }
    float getNearPlane() const { return near_; }
    float getFarPlane() const { return far_; }

    // World point to design point (x, y) and depth (z).
    Affine3 getViewProjection() const;
    Vec2 project(Vec3 world) const;
    // True when the world point lies between the near and far planes.
    bool isInDepthRange(Vec3 world) const;

    void onEnter() override;
    void onExit() override;

private:
    void registerPass();
    void unregisterPass();

    float width_ = 640, height_ = 1136, near_ = -1000, far_ = 1000;
    Vec3 target_{0, 0, -1};
    Vec3 up_{0, 1, 0};
    unsigned short flag_ = static_cast<unsigned short>(CameraFlag::USER1);
    int depth_ = -1;
    bool registered_ = false;
};

using CameraPtr = std::shared_ptr<Camera>;

} // namespace eng
