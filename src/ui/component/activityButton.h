#pragma once
// The smaller, older layout button wrapper: a click action on release, a
// press effect when a touch begins and a show effect replayed by its
// screen's show. It has no badge, no click sound and no cancel action.
//
// Nothing loads it; it keeps the name it was written under, GUIbutton, in a
// namespace of its own beside the live wrapper (ui/component/GUIbutton.h).
#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/ui/Widget.h"

namespace unloaded {

class GUIbutton {
public:
    using Callback = std::function<void()>;
    using ActionPtr = std::shared_ptr<eng::Action>;

    static std::unique_ptr<GUIbutton> create(eng::ui::Widget* button, Callback clickAction,
                                             ActionPtr pressEffect = nullptr, ActionPtr showEffect = nullptr);
    explicit GUIbutton(eng::ui::Widget* button);
    ~GUIbutton();
    GUIbutton(const GUIbutton&) = delete;
    GUIbutton& operator=(const GUIbutton&) = delete;

    void setTouchClickFun(Callback clickAction);
    void setTouchClickEffectAction(ActionPtr action) { Action = std::move(action); }
    void setShowEffcectAction(ActionPtr action) { onEnterAction = std::move(action); }
    void onEnter();
    // Touches on or off, tinted white or grey.
    void setTouchEnabled(bool on);
    void setPosition(float x, float y);

    eng::ui::Widget* button = nullptr;
    ActionPtr Action;
    ActionPtr onEnterAction;

private:
    void runEffect(const ActionPtr& effect);
    std::shared_ptr<eng::Node> hold_;
};

} // namespace unloaded
