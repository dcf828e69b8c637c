/*
 * Gives a scene node a view of the world and hands it to the Director as a camera pass. Entering
 * the scene registers the pass, leaving it or destroying the camera removes it, and a changed flag
 * or depth registers it again. The pass holds callbacks, not a finished matrix, so position,
 * target and parent are read when the view is asked for. getViewProjection builds the eye's frame,
 * and getPerspective supplies the separate divide that project applies for perspective cameras.
 */
#include "engine/Camera.h"

#include "engine/Console.h"
#include "engine/Director.h"

#include <cmath>

namespace eng {

namespace {

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 normalized(Vec3 a) {
    float l = length(a);
    // A zero vector comes back unchanged instead of dividing by zero; getViewProjection tests for
    // that to spot a degenerate direction.
    return l > 0 ? a * (1.0f / l) : a;
}

} // namespace

std::shared_ptr<Camera> Camera::createOrthographic(float width, float height, float nearPlane,
                                                   float farPlane) {
    auto c = std::make_shared<Camera>();
    if (width <= 0 || height <= 0) {
        Console::printf("camera: view size %g x %g is empty; using the canvas size",
                        double(width), double(height));
        // Both sides are replaced even if only one is bad, so the view keeps the canvas's
        // proportions.
        Size s = Director::getInstance().getWinSize();
        width = s.width;
        height = s.height;
    }
    c->width_ = width;
    c->height_ = height;
    c->near_ = nearPlane;
    c->far_ = farPlane;
    return c;
}

std::shared_ptr<Camera> Camera::createPerspective(float fieldOfView, float aspect, float nearPlane,
                                                  float farPlane) {
    auto c = std::make_shared<Camera>();
    const Size canvas = Director::getInstance().getWinSize();
    // Written as a negated range so that NaN is refused too; at 180 degrees the half angle would
    // reach 90, where the tangent has no finite value.
    if (!(fieldOfView > 0 && fieldOfView < 180)) {
        Console::printf("camera: field of view %g is out of range; using 60", double(fieldOfView));
        fieldOfView = 60;
    }
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        Console::printf("camera: aspect %g is not usable; using the canvas's", double(aspect));
        aspect = canvas.width / canvas.height;
    }
    if (!(nearPlane > 0)) {
        Console::printf("camera: near plane %g must lie ahead of the eye; using 1", double(nearPlane));
        nearPlane = 1;
    }
    c->perspective_ = true;
    c->fov_ = fieldOfView;
    c->aspect_ = aspect;
    c->width_ = canvas.width;
    c->height_ = canvas.height;
    c->near_ = nearPlane;
    c->far_ = farPlane;
    return c;
}

Camera::Camera() = default;

Camera::~Camera() {
    // The pass's callbacks capture this, so it must not stay registered once the camera is gone.
    if (registered_) Director::getInstance().removeCamera(this);
}

// The target is in the parent's space, like the camera's position; getViewProjection takes both to
// world space.
void Camera::lookAt(Vec3 target, Vec3 up) {
    target_ = target;
    up_ = up;
}

void Camera::setCameraFlag(unsigned short flag) {
    flag_ = flag;
    // The pass holds a copy of the flag, so a live one must be replaced. Before the camera enters
    // a scene, storing the value is enough, as onEnter registers it.
    if (registered_) registerPass();
}

void Camera::setDepth(int depth) {
    depth_ = depth;
    if (registered_) registerPass();
}

Affine3 Camera::getViewProjection() const {
    const Affine3 toWorld = parent_ ? parent_->getNodeToWorldTransform() : Affine3::identity();
    const Vec3 eye = toWorld.apply(getPosition3D());
    Vec3 forward = normalized(toWorld.apply(target_) - eye);
    // With the eye exactly on the target there is no direction, so the camera looks down the
    // negative z axis.
    if (length(forward) == 0) forward = {0, 0, -1};
    Vec3 up = toWorld.applyVector(up_);
    Vec3 right = normalized(cross(forward, up));
    // An up vector along the line of sight gives no frame; pick any side.
    if (length(right) == 0) right = normalized(cross(forward, std::fabs(forward.y) < 0.9f
                                                                  ? Vec3(0, 1, 0)
                                                                  : Vec3(1, 0, 0)));
    // Right and forward are perpendicular unit vectors, so this needs no normalizing. Looking
    // along (0, 0, -1) with up (0, 1, 0) gives right (1, 0, 0) and trueUp (0, 1, 0).
    const Vec3 trueUp = cross(right, forward);
    const Vec3 back = forward * -1.0f;

    // An orthographic view is stretched to the design size: a view 400 wide on a design 800 wide
    // gives sx 2.
    const Size design = Director::getInstance().getWinSize();
    // A perspective camera's scale comes with its divide.
    const float sx = perspective_ ? 1 : design.width / width_;
    const float sy = perspective_ ? 1 : design.height / height_;
    Affine3 v;
    // The back row is not scaled, so depth stays a world distance along the line of sight,
    // negative ahead of the eye.
    const Vec3 rows[3] = {right * sx, trueUp * sy, back};
    for (int i = 0; i < 3; ++i) {
        v.m[i][0] = rows[i].x;
        v.m[i][1] = rows[i].y;
        v.m[i][2] = rows[i].z;
        // Moves the eye itself to the origin of view space.
        v.t[i] = -dot(rows[i], eye);
    }
    return v;
}

Perspective Camera::getPerspective() const {
    Perspective p;
    if (!perspective_) return p;
    const Size design = Director::getInstance().getWinSize();
    constexpr float kDegRad = 3.14159265358979f / 180.0f;
    // The field of view is the full vertical angle. At 60 degrees f is about 1.732, so a design
    // 640 high gets focalY of about 554, and a point 30 degrees above the axis lands 320 above the
    // centre, at the top edge.
    const float f = 1.0f / std::tan(fov_ * kDegRad / 2);
    p.on = true;
    p.focalY = design.height / 2 * f;
    p.focalX = design.width / 2 * f / aspect_;
    p.centre = {design.width / 2, design.height / 2};
    p.nearPlane = near_;
    return p;
}

Vec2 Camera::project(Vec3 world) const {
    const Vec3 p = getViewProjection().apply(world);
    if (!perspective_) return {p.x, p.y};
    const Perspective d = getPerspective();
    const float ahead = -p.z;
    // A point level with or behind the eye has no projection; returning the centre avoids dividing
    // by zero or mirroring the point.
    if (!(ahead > 0)) return d.centre;
    return {d.centre.x + d.focalX * p.x / ahead, d.centre.y + d.focalY * p.y / ahead};
}

bool Camera::isInDepthRange(Vec3 world) const {
    // Distance in front of the eye is minus the projected depth.
    const float ahead = -getViewProjection().apply(world).z;
    // Both planes count as inside. With near 1 and far 200, a projected depth of -100 means 100
    // ahead and passes.
    return ahead >= near_ && ahead <= far_;
}

void Camera::onEnter() {
    Node::onEnter();
    registerPass();
}

void Camera::onExit() {
    unregisterPass();
    Node::onExit();
}

void Camera::registerPass() {
    CameraPass pass;
    pass.flag = flag_;
    pass.depth = depth_;
    pass.owner = this;
    pass.view = [this] { return getViewProjection(); };
    // Left empty for an orthographic camera, whose view already carries its scale.
    if (perspective_) pass.perspective = [this] { return getPerspective(); };
    // addCamera replaces an earlier pass of the same owner.
    Director::getInstance().addCamera(pass);
    registered_ = true;
}

void Camera::unregisterPass() {
    // Makes a repeated call harmless and, with the flag cleared, spares the destructor a second
    // removal.
    if (!registered_) return;
    Director::getInstance().removeCamera(this);
    registered_ = false;
}

} // namespace eng
