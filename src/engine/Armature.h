#pragma once
// A skeletal animation on screen: a node with one child sprite per bone,
// ordered by bone z, and its clip player.
// - The content size is the box around the bones' first images in the setup
//   pose; the anchor point is taken in that box. By default the anchor sits
//   on the armature's origin, so the position names where the origin lands.
// - Opacity and colour cascade to the bone sprites.
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureData.h"
#include "engine/Bone.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Armature : public Node {
public:
    // Looks the armature up among the loaded files. An unknown name gives a
    // console line and an empty armature (no bones, no clips).
    static std::shared_ptr<Armature> create(const std::string& armatureName);
    static std::shared_ptr<Armature> createWithData(ArmatureDataPtr data);
    Armature();
    ~Armature() override;

    const std::string& getArmatureName() const;
    const ArmatureData* getArmatureData() const { return data_.get(); }
    ArmatureAnimation* getAnimation() { return animation_.get(); }
    Bone* getBone(const std::string& name) const;
    // A bone made in code, hung under the named parent bone (a root for an
    // empty name). Its sprite is made from its displays and drawn at its z,
    // it is updated after its parent, and clips played from then on move it
    // when they have a timeline of its name. An unknown parent makes it a
    // root, a name already taken adds nothing (nullptr); each with a
    // console line.
    Bone* addBone(const BoneData& bone, const std::string& parentName = "");
    // Bones in file order.
    const std::vector<std::unique_ptr<Bone>>& getBones() const {
        settlePose();
        return bones_;
    }
    // The bones without bringing a pose noted while hidden onto them.
    const std::vector<std::unique_ptr<Bone>>& bonesUnposed() const { return bones_; }
    // Where the origin of bone space sits in the node's own space.
    Vec2 getOriginInNode() const { return offset_; }

    // Steps the clip player. With no clip playing the update goes idle
    // until a clip starts or resumes.
    void update(float dt) final;
    void visit(Renderer& r, const Affine3& parentTransform) override;

    // Poses every bone at a frame of a clip (null: the setup pose), blended
    // from `from` (one pose per bone) by weight 0..1 of the clip's pose.
    // While the armature or a parent is hidden the pose is only noted, and
    // put on the bones when it is drawn or its bones are looked at.
    void applyMovementFrame(const MovementData* movement, float frame,
                            const std::vector<BonePose>* from = nullptr, float weight = 1);
    std::vector<BonePose> currentPoses() const;

private:
    void init(ArmatureDataPtr data);
    void refreshBones();
    bool hidden() const;
    void poseBones(const MovementData* movement, float frame, const std::vector<BonePose>* from, float weight);
    void settlePose() const;

    ArmatureDataPtr data_;
    // What the bones added in code read their data from.
    std::vector<std::unique_ptr<BoneData>> addedBoneData_;
    std::vector<std::unique_ptr<Bone>> bones_;
    // Parents before children.
    std::vector<Bone*> updateOrder_;
    std::unique_ptr<ArmatureAnimation> animation_;
    Vec2 offset_;
    // Each bone's timeline in the movement last applied (null: none), so a
    // frame does not look bones up by name.
    const MovementData* timelinesOf_ = nullptr;
    std::vector<const BoneTimeline*> timelines_;
    // The pose noted while hidden.
    struct PendingPose {
        const MovementData* movement = nullptr;
        float frame = 0;
        bool blend = false;
        std::vector<BonePose> from;
        float weight = 1;
    };
    mutable bool poseStale_ = false;
    PendingPose pending_;
};

using ArmaturePtr = std::shared_ptr<Armature>;

} // namespace eng
