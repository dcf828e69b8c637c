#pragma once
// A 3D camera. While it is on the running scene it adds a camera pass to the
// director: every node whose camera mask holds the camera's flag is drawn
// once more through this camera's view.
//
// - The eye (position3D), the target and the up vector are in the parent's
//   space; the parent's world transform applies to all three, so a camera
//   that is the child of a layer at the origin sees in design points.
// - Orthographic: the view keeps its scale (one view unit is one design
//   point when the view is as wide as the canvas) and the eye projects to the
//   design origin, bottom left: the view volume x in [0, width], y in
//   [0, height] fills the canvas. With the battle camera at (640, 418, 772)
//   looking along (-1, -1, -1), the ground centred at (320, 568, 0) then
//   lands at the canvas centre.
// - Perspective (createPerspective): field of view in degrees (vertical),
//   aspect = width / height of the view, near and far planes. The line of
//   sight lands at the canvas centre; a point at distance d ahead of the eye
//   and y above the line of sight lands (H / 2) * y / (d * tan(fov / 2))
//   above it, x likewise with the aspect. It is drawn through the same
//   camera pass as an orthographic camera; what lies nearer than the near
//   plane is not drawn (a quad or a triangle with such a corner is left out).
//   Clipping rectangles of scroll views are not projected.
// - The projected z is the depth along the line of sight, larger when nearer
//   the eye (as z is for the default camera); meshes sort on it.
#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

class Camera : public Node {
public:
    static std::shared_ptr<Camera> createOrthographic(float width, float height, float nearPlane,
                                                      float farPlane);
    // Field of view in degrees (kept within (0, 180)); a bad aspect becomes
    // the canvas's.
    static std::shared_ptr<Camera> createPerspective(float fieldOfView, float aspect, float nearPlane,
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
    bool isPerspective() const { return perspective_; }
    float getFieldOfView() const { return fov_; }
    float getAspectRatio() const { return aspect_; }

    // Orthographic: world point to design point (x, y) and depth (z).
    // Perspective: world point to eye space, before the divide.
    Affine3 getViewProjection() const;
    // The divide of a perspective camera (off for an orthographic one).
    Perspective getPerspective() const;
    // World point to design point; a point a perspective camera cannot see
    // (at or behind the eye) gives the canvas centre.
    Vec2 project(Vec3 world) const;
    // True when the world point lies between the near and far planes.
    bool isInDepthRange(Vec3 world) const;

    void onEnter() override;
    void onExit() override;

private:
    void registerPass();
    void unregisterPass();

    float width_ = 640, height_ = 1136, near_ = -1000, far_ = 1000;
    bool perspective_ = false;
    float fov_ = 60, aspect_ = 640.0f / 1136.0f;
    Vec3 target_{0, 0, -1};
    Vec3 up_{0, 1, 0};
    unsigned short flag_ = static_cast<unsigned short>(CameraFlag::USER1);
    int depth_ = -1;
    bool registered_ = false;
};

using CameraPtr = std::shared_ptr<Camera>;

} // namespace eng
