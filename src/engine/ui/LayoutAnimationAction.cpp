/*
 * Plays a shared, read-only animation on widgets found by name under a root node. startWithTarget
 * resolves one weak target per track and applies frame 0; step turns the total elapsed time into a
 * frame, and apply samples the tracks at that frame and writes the values to the nodes. The target
 * list runs parallel to the track list, so it has to be filled before apply indexes it.
 */
#include "engine/ui/LayoutAnimationAction.h"

#include "engine/Console.h"
#include "engine/Node.h"
#include "engine/ui/LayoutReader.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace eng::ui {

std::shared_ptr<LayoutAnimationAction> LayoutAnimationAction::create(std::shared_ptr<const LayoutAnimation> animation,
                                                                     const std::string& fileForMessages) {
    auto a = std::make_shared<LayoutAnimationAction>();
    a->animation_ = std::move(animation);
    a->file_ = fileForMessages;
    a->setTag(kTag);
    return a;
}

std::shared_ptr<Action> LayoutAnimationAction::clone() const { return create(animation_, file_); }

void LayoutAnimationAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    targets_.clear();
    std::set<std::string> missing;
    for (const auto& t : animation_->tracks()) {
        Widget* w = target ? LayoutReader::seekWidgetByName(target, t.widget) : nullptr;
        if (!w && missing.insert(t.widget).second)
            Console::print("layout " + file_ + ": animation " + animation_->name() + ": no widget named " + t.widget);
        // A missing widget still gets an empty entry, so targets_[i] keeps belonging to track i.
        targets_.push_back(w ? w->weak_from_this() : std::weak_ptr<Node>());
    }
    elapsed_ = 0;
    done_ = false;
    apply(0);
    if (!animation_->loop() && animation_->duration() <= 0) done_ = true;
}

void LayoutAnimationAction::step(float dt) {
    if (done_ || !target_) return;
    elapsed_ += dt;
    const float duration = animation_->duration();
    float frame = float(elapsed_ * animation_->frameRate());
    // With a duration of 60 at 30 frames per second, 2.5 seconds give frame 75, which wraps to 15.
    // The duration test keeps fmod from dividing by zero, which would give NaN.
    if (animation_->loop() && duration > 0) {
        frame = std::fmod(frame, duration);
    } else if (frame >= duration) {
        frame = duration;
        done_ = true;
    }
    apply(frame);
}

void LayoutAnimationAction::apply(float frame) {
    frame_ = frame;
    using P = LayoutAnimation::Property;
    const auto& tracks = animation_->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        auto node = targets_[i].lock();
        // Left alone once it is no longer under the root.
        if (!node || !target_ || (node.get() != target_ && !target_->isAncestorOf(node.get()))) continue;
        const float v = LayoutAnimation::sample(tracks[i], frame);
        switch (tracks[i].property) {
        case P::X: node->setPositionX(v); break;
        case P::Y: node->setPositionY(v); break;
        case P::ScaleX: node->setScaleX(v); break;
        case P::ScaleY: node->setScaleY(v); break;
        case P::Rotation: node->setRotation(v); break;
        // Clamped before rounding so the value fits a byte: 127.6 becomes 128 and 300 becomes 255.
        case P::Opacity: node->setOpacity(uint8_t(std::lround(std::clamp(v, 0.f, 255.f)))); break;
        case P::Visible: node->setVisible(v != 0); break;
        }
    }
}

} // namespace eng::ui
