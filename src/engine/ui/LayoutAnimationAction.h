#pragma once
// Plays one LayoutAnimation as an action of the layout's root: the root owns
// it, so taking the layout off the scene ends the animation with it.
//
// - The widgets are looked up by name under the root when the action starts
//   (a name that is missing prints one line and its tracks are skipped); a
//   widget removed while the animation runs is left alone from then on.
// - Starting applies frame 0 at once. Each step advances the frame by the
//   elapsed time times the frame rate. A looping animation wraps at its
//   duration and never ends; one played once stops on its last frame, with
//   the values of that frame applied, and is done.
#include "engine/Action.h"
#include "engine/ui/LayoutAnimation.h"

#include <memory>
#include <string>
#include <vector>

namespace eng::ui {

class LayoutAnimationAction : public Action {
public:
    // Every layout animation runs under this tag.
    static constexpr int kTag = 0x1A7A;

    static std::shared_ptr<LayoutAnimationAction> create(std::shared_ptr<const LayoutAnimation> animation,
                                                         const std::string& fileForMessages);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    std::shared_ptr<Action> clone() const override;

    const std::string& animationName() const { return animation_->name(); }
    // The frame last applied.
    float frame() const { return frame_; }

private:
    void apply(float frame);

    std::shared_ptr<const LayoutAnimation> animation_;
    std::string file_;
    // One per track of the animation; expired for a widget that is missing.
    std::vector<std::weak_ptr<Node>> targets_;
    double elapsed_ = 0;
    float frame_ = 0;
    bool done_ = false;
};

} // namespace eng::ui
