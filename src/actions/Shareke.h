#pragma once
// A jitter of one node through a table of eight offsets: every 0.01 s one
// step, offsets 1 to 4 in y, 5 to 8 in x, a ninth step that rests, round and
// round until `Time` seconds of steps have run; then the node's actions stop,
// the node stays where the last step put it and the callback runs.
//
// - The table starts as 10, -10, -10, 10, -10, 10, 10, -10: up and back,
//   down and back, left and back, right and back.
// - Time counts steps (0.01 each), not frames.
#include "engine/Action.h"
#include "engine/Node.h"

#include <array>
#include <functional>
#include <memory>

class Shareke : public std::enable_shared_from_this<Shareke> {
public:
    using Done = std::function<void()>;

    static std::shared_ptr<Shareke> create();
    // Ends a jitter still running.
    ~Shareke();

    void setAction(eng::NodePtr node, float seconds, Done done = {});
    // Offsets a, -a, b, -b, c, -c, d, -d.
    void setBondBox(float a, float b, float c, float d);
    void PlayAction();

    int getRunFrame() const { return runFrame; }
    int getSteps() const { return steps; }

private:
    Shareke() = default;
    void stepOnce();

    eng::NodePtr node;
    float Time = 0;
    int runFrame = 0;
    int steps = 0;  // runtime is steps x 0.01 s
    Done callfun;
    std::weak_ptr<eng::Action> running_;
    std::array<float, 8> ShaderBoundbox{10, -10, -10, 10, -10, 10, 10, -10};
};
