#include "config/effectAction_config.h"

#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"

using namespace eng;

const std::map<std::string, std::shared_ptr<FiniteTimeAction>>& effectAction_config::presets() {
    static const std::map<std::string, std::shared_ptr<FiniteTimeAction>> table = [] {
        std::map<std::string, std::shared_ptr<FiniteTimeAction>> t;
        t[JELLY] = Sequence::create(ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.05f, 1.3f),
                                    ScaleTo::create(0.05f, 1.0f));
        t[JELLY2] = Sequence::create(ScaleTo::create(0.1f, 1.4f, 0.6f), ScaleTo::create(0.05f, 0.8f, 1.2f),
                                     ScaleTo::create(0.05f, 1.0f, 1.0f));
        t[BLINK] = Blink::create(1.0f, 5);
        t[EXPOUTL] = EaseExponentialOut(MoveTo::create(1.0f, {400, 100}));
        t[EXPOUTR] = EaseExponentialOut(MoveTo::create(1.0f, {400, 100}));
        t[POP] = Sequence::create(ScaleTo::create(0.001f, 0.0f), ScaleTo::create(1.0f, 1.3f),
                                  ScaleTo::create(0.05f, 1.0f));
        return t;
    }();
    return table;
}

std::shared_ptr<FiniteTimeAction> effectAction_config::get_acction(const std::string& name) {
    if (name == SCALE_ONE_TO_ONE) return nullptr;
    const auto& t = presets();
    auto it = t.find(name);
    if (it == t.end()) {
        Console::print("can't find action:" + name);
        return nullptr;
    }
    return it->second->cloneFinite();
}

std::shared_ptr<FiniteTimeAction> effectAction_config::Scale1to1(Node* node, float from, float to, float seconds,
                                                                 std::function<void()> done) {
    if (!node) return nullptr;
    node->setScale(from);
    auto scale = ScaleTo::create(seconds, to);
    if (!done) return scale;
    return Sequence::create(scale, CallFunc::create(std::move(done)));
}
