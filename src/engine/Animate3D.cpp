/*
 * Plays a range of a mesh's animation by handing the target sprite a time for each progress value.
 * Both create forms end in make, which refuses a mesh without animation, so update uses mesh_
 * unchecked. The range's length in animation seconds is kept apart from the action's duration,
 * which also depends on the speed.
 */
#include "engine/Animate3D.h"

#include "engine/Console.h"
#include "engine/Sprite3D.h"

namespace eng {

std::shared_ptr<Animate3D> Animate3D::create(const std::shared_ptr<Sprite3D>& sprite,
                                             float fromTime, float duration) {
    if (!sprite) {
        Console::print("3D animation: no sprite");
        return nullptr;
    }
    const auto& mesh = sprite->getMesh();
    return make(mesh, mesh ? mesh->getFile() : std::string("(sprite without a mesh)"), fromTime,
                duration);
}

std::shared_ptr<Animate3D> Animate3D::create(const std::string& file, float fromTime,
                                             float duration) {
    return make(Mesh3D::load(file), Mesh3D::fileFor(file), fromTime, duration);
}

std::shared_ptr<Animate3D> Animate3D::make(Mesh3DPtr mesh, const std::string& what,
                                           float fromTime, float duration) {
    if (!mesh || !mesh->hasAnimation()) {
        Console::print("3D animation: " + what + " has no animation");
        return nullptr;
    }
    auto a = std::make_shared<Animate3D>();
    a->mesh_ = std::move(mesh);
    a->from_ = fromTime;
    // A length of 0 finishes on the first advance, which applies the pose at fromTime.
    a->length_ = duration > 0 ? duration : 0;
    a->duration_ = a->length_;
    return a;
}

void Animate3D::setSpeed(float speed) {
    // Written as a negation so that NaN is turned away as well.
    if (!(speed > 0)) {
        Console::printf("3D animation: speed %g ignored", double(speed));
        return;
    }
    speed_ = speed;
    // Computed from length_, so repeated calls do not compound: a 2 s range lasts 1 s at speed 2,
    // then 0.5 s at speed 4.
    duration_ = length_ / speed_;
}

void Animate3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite3D*>(target);
    if (!sprite_ && target) Console::print("3D animation run on a node that is not a 3D sprite");
}

void Animate3D::update(float t) {
    // target_ is null once stopped. Speed is already contained in t: from 1 with length 2, t 0.5
    // gives time 2.
    if (sprite_ && target_) sprite_->applyAnimation(*mesh_, from_ + t * length_);
}

} // namespace eng
