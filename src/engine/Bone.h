#pragma once
// One bone of an armature: its pose relative to the parent bone, its
// transform in the armature's bone space (y up, origin at the armature's
// origin) and the sprite that shows its current image.
#include "engine/ArmatureData.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Armature;

class Bone {
public:
    Bone(Armature* armature, const BoneData& data);

    const std::string& getName() const { return data_->name; }
    const BoneData& getBoneData() const { return *data_; }
    Armature* getArmature() const { return armature_; }
    Bone* getParentBone() const { return parent_; }
    void setParentBone(Bone* parent) { parent_ = parent; }

    const BonePose& getPose() const { return pose_; }
    void setPose(const BonePose& pose) { pose_ = pose; }
    // Parent first: the parent's world transform must be current.
    void updateWorldTransform();
    const AffineTransform& getWorldTransform() const { return world_; }
    Vec2 getWorldPosition() const { return {world_.tx, world_.ty}; }
    // Rotation in bone space, degrees clockwise.
    float getWorldRotation() const;

    int getDisplayIndex() const { return pose_.display; }
    size_t getDisplayCount() const { return displays_.size(); }
    // The sprite drawing this bone (a child of the armature).
    Sprite* getDisplayRenderNode() const { return sprite_.get(); }
    const SpritePtr& getDisplaySprite() const { return sprite_; }

    // Loads the images of the displays and makes the sprite.
    void createDisplays();
    // Moves the sprite to the current pose; `offset` takes bone space to the
    // armature node's space.
    void updateDisplay(Vec2 offset);

private:
    Armature* armature_;
    const BoneData* data_;
    Bone* parent_ = nullptr;
    BonePose pose_;
    AffineTransform world_;
    std::vector<SpriteFramePtr> displays_;
    SpritePtr sprite_;
    int shownDisplay_ = -2;
};

} // namespace eng
