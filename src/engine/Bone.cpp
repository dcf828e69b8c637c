#include "engine/Bone.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
} // namespace

Bone::Bone(Armature* armature, const BoneData& data) : armature_(armature), data_(&data) {
    pose_ = ArmatureData::setupPose(data);
}

void Bone::updateWorldTransform() {
    // Translate, turn clockwise, then scale, like a node.
    const float r = -pose_.rotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    AffineTransform local;
    local.a = c * pose_.scaleX;
    local.b = s * pose_.scaleX;
    local.c = -s * pose_.scaleY;
    local.d = c * pose_.scaleY;
    local.tx = pose_.x;
    local.ty = pose_.y;
    world_ = parent_ ? parent_->world_ * local : local;
}

float Bone::getWorldRotation() const { return -std::atan2(world_.b, world_.a) / kDegToRad; }

void Bone::createDisplays() {
    sprite_ = Sprite::create();
    sprite_->setName(data_->name);
    for (const auto& d : data_->displays)
        displays_.push_back(d.image.empty() ? nullptr : SpriteFrame::createFromFile(d.image));
}

void Bone::updateDisplay(Vec2 offset) {
    if (!sprite_) return;
    const int index = pose_.display;
    const bool shown = index >= 0 && size_t(index) < displays_.size();
    if (index != shownDisplay_) {
        shownDisplay_ = index;
        if (shown) {
            if (displays_[size_t(index)]) {
                sprite_->setSpriteFrame(displays_[size_t(index)]);
            } else {
                sprite_->setSpriteFrame(nullptr);
                sprite_->setContentSize({});
            }
            sprite_->setAnchorPoint(data_->displays[size_t(index)].anchor);
        }
    }
    sprite_->setVisible(shown);
    if (!shown) return;
    const DisplayData& d = data_->displays[size_t(index)];
    // A node keeps rotation and two scales but no skew, so the bone's
    // transform is split into those; skew only comes from a parent scaled
    // unevenly under a turned child, which the files do not use.
    const AffineTransform& w = world_;
    const float sx = std::sqrt(w.a * w.a + w.b * w.b);
    const float det = w.a * w.d - w.b * w.c;
    const float sy = sx != 0 ? det / sx : std::sqrt(w.c * w.c + w.d * w.d);
    sprite_->setPosition(w.apply(d.offset) + offset);
    sprite_->setRotation(sx != 0 ? -std::atan2(w.b, w.a) / kDegToRad : 0);
    sprite_->setScale(sx, sy);
    sprite_->setOpacity(uint8_t(std::lround(pose_.opacity)));
}

} // namespace eng
