#pragma once
// Preset tweens by name, built once on first use and kept for the whole run.
//
// - get_acction(name) hands out a fresh copy of the preset each time, so one
//   preset can run on several nodes at once; an unknown name prints
//   "can't find action:" and the name and gives null.
// - "Scale1to1" is a maker rather than a tween: Scale1to1(...) puts the node
//   at the start scale and gives the tween to the end scale, then the
//   callback. get_acction of that name gives null without a line.
#include "engine/Action.h"
#include "engine/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class effectAction_config {
public:
    static constexpr const char* JELLY = "jelly";
    static constexpr const char* JELLY2 = "jelly2";
    static constexpr const char* BLINK = "blink";
    static constexpr const char* EXPOUTL = "expOutL";
    static constexpr const char* EXPOUTR = "expOutR";
    static constexpr const char* POP = "pop";
    static constexpr const char* SCALE_ONE_TO_ONE = "Scale1to1";

    static std::shared_ptr<eng::FiniteTimeAction> get_acction(const std::string& name);
    // Null for a null node.
    static std::shared_ptr<eng::FiniteTimeAction> Scale1to1(eng::Node* node, float from, float to,
                                                            float seconds, std::function<void()> done = {});

private:
    static const std::map<std::string, std::shared_ptr<eng::FiniteTimeAction>>& presets();
};
