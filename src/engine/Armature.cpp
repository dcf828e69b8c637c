/*
 * Builds the bone tree of an armature, poses it from clips and fits the node's size and anchor to
 * the setup pose. Each update goes to the clip player, which calls back into applyMovementFrame;
 * from there poseBones works out a pose per bone and refreshBones carries the poses through the
 * tree to the sprites. While the node is hidden the latest pose is just noted, and settlePose
 * applies it before drawing or when the bones are asked for. Bones, timelines and blend poses
 * share one index, the position in bones_, while updateOrder_ holds the same bones with parents
 * first.
 */
#include "engine/Armature.h"

#include "engine/ArmatureDataManager.h"
#include "engine/Console.h"

#include <algorithm>
#include <limits>

namespace eng {

std::shared_ptr<Armature> Armature::create(const std::string& armatureName) {
    auto data = ArmatureDataManager::getInstance().getArmatureData(armatureName);
    if (!data) Console::print("armature not found: " + armatureName);
    return createWithData(std::move(data));
}

std::shared_ptr<Armature> Armature::createWithData(ArmatureDataPtr data) {
    auto a = std::make_shared<Armature>();
    a->init(std::move(data));
    return a;
}

Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(this)) {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Armature::~Armature() = default;

const std::string& Armature::getArmatureName() const {
    static const std::string none;
    return data_ ? data_->getName() : none;
}

void Armature::init(ArmatureDataPtr data) {
    data_ = std::move(data);
    scheduleUpdate();
    if (!data_) return;

    for (const auto& bd : data_->getBones()) bones_.push_back(std::make_unique<Bone>(this, bd));
    // Parents are linked in a second pass because a bone may be listed before its parent.
    for (auto& b : bones_)
        if (!b->getBoneData().parent.empty()) b->setParentBone(getBone(b->getBoneData().parent));

    // Parents before children; a bone caught in a parent loop becomes a root.
    std::vector<int> depth(bones_.size(), -1);
    for (size_t i = 0; i < bones_.size(); ++i) {
        int d = 0;
        for (Bone* p = bones_[i]->getParentBone(); p; p = p->getParentBone()) {
            // A sound chain has at most one ancestor fewer than there are bones, so a longer walk
            // means a loop. With A under B and B under A, A is cut loose first; B then walks the
            // shortened chain and gets depth 1.
            if (++d > int(bones_.size())) {
                Console::print("armature " + data_->getName() + ": bone " + bones_[i]->getName() +
                               " is its own ancestor; treated as a root");
                bones_[i]->setParentBone(nullptr);
                d = 0;
                break;
            }
        }
        depth[i] = d;
    }
    std::vector<size_t> order(bones_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort is stable, so bones of equal depth keep their file order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
    for (size_t i : order) updateOrder_.push_back(bones_[i].get());

    for (auto& b : bones_) {
        b->createDisplays();
        addChild(b->getDisplaySprite(), b->getBoneData().z);
    }

    // The box around the setup pose in bone space.
    offset_ = {};
    // Measured with a zero offset, so the sprite boxes come out in bone space; the second refresh
    // below moves the sprites by the final offset.
    refreshBones();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (auto& b : bones_) {
        Sprite* s = b->getDisplayRenderNode();
        if (!s->isVisible() || !s->getSpriteFrame()) continue;
        Rect r = s->getBoundingBox();
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    // The limits are still crossed when no bone shows an image; size, anchor and the zero offset
    // are then left alone.
    if (minX > maxX) return;
    // A box from x -30 to 50 gives offset 30 and width 80, hence anchor 30 / 80 = 0.375, which is
    // where the bone origin lies in the box.
    offset_ = {-minX, -minY};
    const Size box(maxX - minX, maxY - minY);
    setContentSize(box);
    setAnchorPoint({box.width > 0 ? offset_.x / box.width : 0, box.height > 0 ? offset_.y / box.height : 0});
    refreshBones();
}

Bone* Armature::getBone(const std::string& name) const {
    settlePose();
    for (const auto& b : bones_)
        if (b->getName() == name) return b.get();
    return nullptr;
}

Bone* Armature::addBone(const BoneData& bone, const std::string& parentName) {
    // A noted pose belongs to the bones present so far, so it is applied before the list grows.
    settlePose();
    const std::string& who = data_ ? data_->getName() : bone.name;
    for (const auto& b : bones_)
        if (b->getName() == bone.name) {
            Console::print("armature " + who + ": a bone " + bone.name + " is there already");
            return nullptr;
        }
    Bone* parent = nullptr;
    if (!parentName.empty()) {
        for (const auto& b : bones_)
            if (b->getName() == parentName) parent = b.get();
        if (!parent)
            Console::print("armature " + who + ": no bone " + parentName + " to hang " + bone.name +
                           " on; it becomes a root");
    }
    // The copy lives on the heap, so its address stays the same when addedBoneData_ grows and the
    // bone can go on reading from it.
    auto data = std::make_unique<BoneData>(bone);
    data->parent = parent ? parentName : std::string();
    bones_.push_back(std::make_unique<Bone>(this, *data));
    addedBoneData_.push_back(std::move(data));
    Bone* added = bones_.back().get();
    added->setParentBone(parent);
    added->setPose(ArmatureData::setupPose(added->getBoneData()));
    // Its parent is in the order already, so at the end it comes after it.
    updateOrder_.push_back(added);
    // The clip's timelines are looked up again, this bone's with them.
    timelinesOf_ = nullptr;
    timelines_.clear();
    added->createDisplays();
    addChild(added->getDisplaySprite(), bone.z);
    refreshBones();
    return added;
}

void Armature::update(float dt) {
    animation_->update(dt);
    // Nothing plays: the next updates would return at once, so skip them
    // until the player wakes the update again.
    if (!animation_->isPlaying()) setUpdateIdle(true);
}

// World transforms are finished for the whole tree before any sprite is placed. The first loop
// needs updateOrder_, since a child builds on its parent's new transform.
void Armature::refreshBones() {
    for (Bone* b : updateOrder_) b->updateWorldTransform();
    for (auto& b : bones_) b->updateDisplay(offset_);
}

bool Armature::hidden() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return true;
    return false;
}

void Armature::visit(Renderer& r, const Affine3& parentTransform) {
    settlePose();
    Node::visit(r, parentTransform);
}

void Armature::settlePose() const {
    if (!poseStale_) return;
    // Callable from const getters, hence the mutable flag and the cast below: the noted pose
    // already counts as the armature's state, and this just carries it to the bones.
    poseStale_ = false;
    auto* self = const_cast<Armature*>(this);
    const PendingPose& p = pending_;
    self->poseBones(p.movement, p.frame, p.blend ? &p.from : nullptr, p.weight);
}

void Armature::applyMovementFrame(const MovementData* movement, float frame,
                                  const std::vector<BonePose>* from, float weight) {
    if (hidden()) {
        pending_.movement = movement;
        pending_.frame = frame;
        pending_.blend = from && weight < 1;
        // The poses are copied because the caller's list may be cleared or refilled before the
        // noted pose is applied. A later call while hidden overwrites the note, so skipped frames
        // cost no posing.
        if (pending_.blend) pending_.from = *from;
        pending_.weight = weight;
        poseStale_ = true;
        return;
    }
    // Drops an older note, which would otherwise replace this newer pose the next time the bones
    // are settled.
    poseStale_ = false;
    poseBones(movement, frame, from, weight);
}

void Armature::poseBones(const MovementData* movement, float frame, const std::vector<BonePose>* from,
                         float weight) {
    // The size test matters for a null movement: timelinesOf_ starts out null too, so the pointers
    // match although timelines_ is still empty and could not be indexed below. It also catches
    // bones added since the last lookup.
    if (movement != timelinesOf_ || timelines_.size() != bones_.size()) {
        timelinesOf_ = movement;
        timelines_.assign(bones_.size(), nullptr);
        if (movement)
            for (size_t i = 0; i < bones_.size(); ++i) {
                auto it = movement->bones.find(bones_[i]->getBoneData().name);
                if (it != movement->bones.end()) timelines_[i] = &it->second;
            }
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bd = bones_[i]->getBoneData();
        BonePose p = ArmatureData::setupPose(bd);
        if (timelines_[i]) p = timelines_[i]->sample(frame, p);
        // Weight 0.25 between a stored x of 10 and a clip x of 30 gives 10 + 20 * 0.25 = 15. A
        // bone added after the blend poses were taken has no entry in them and goes straight to
        // the clip's pose. The display index is not mixed, so the image switches at once.
        if (from && i < from->size() && weight < 1) {
            const BonePose& f = (*from)[i];
            const float w = std::clamp(weight, 0.0f, 1.0f);
            auto mix = [w](float a, float b) { return a + (b - a) * w; };
            p.x = mix(f.x, p.x);
            p.y = mix(f.y, p.y);
            p.rotation = mix(f.rotation, p.rotation);
            p.scaleX = mix(f.scaleX, p.scaleX);
            p.scaleY = mix(f.scaleY, p.scaleY);
            p.opacity = mix(f.opacity, p.opacity);
        }
        bones_[i]->setPose(p);
    }
    refreshBones();
}

// The result is in bones_ order, which is how poseBones matches it up when it comes back as the
// poses to blend from.
std::vector<BonePose> Armature::currentPoses() const {
    settlePose();
    std::vector<BonePose> out;
    out.reserve(bones_.size());
    for (const auto& b : bones_) out.push_back(b->getPose());
    return out;
}

} // namespace eng
