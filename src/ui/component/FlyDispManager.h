#pragma once
// A node that flies along a line and back: createline() puts it at the start
// point and prepares a move to the end point.
//
// - start(): after the delay (if any) the move to the end with back-out
//   easing, then the finishing callback.
// - out(): the move back to the start with exponential-out easing, then the
//   callback (no delay).
// - reverse(): after the delay, the back-out move played backwards (from the
//   end to the start along the time-reversed curve), then the callback.
// - Each call first stops what the node was doing; the node owns the actions,
//   so a node taken off the scene ends them.
#include <functional>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Node.h"

class FlyDispManager {
public:
    using Callback = std::function<void()>;

    static std::unique_ptr<FlyDispManager> createline(eng::NodePtr node, eng::Vec2 start, eng::Vec2 end, float duration,
                                                      float delay = 0, Callback finish = nullptr);

    void start();
    void out();
    void reverse();

    eng::Node* node() const { return node_.get(); }

private:
    enum class Ease { BackOut, BackOutReversed, ExpoOut };
    void run(eng::Vec2 to, Ease ease, float delay);

    eng::NodePtr node_;
    eng::Vec2 start_, end_;
    float duration_ = 0;
    float delay_ = 0;
    Callback finish_;
};
