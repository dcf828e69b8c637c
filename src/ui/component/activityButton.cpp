/*
 * Routes a widget's touch events to a press effect and a click action. The wrapper holds a shared
 * reference to the widget, while the widget's listener points back at the wrapper without owning
 * it, so the destructor must clear the listener. The press and show effects both go through
 * runEffect.
 */
#include "ui/component/activityButton.h"

namespace unloaded {

namespace {

constexpr eng::Color3B kDisabledTint{80, 80, 70};

} // namespace

std::unique_ptr<GUIbutton> GUIbutton::create(eng::ui::Widget* button, Callback clickAction,
                                             ActionPtr pressEffect, ActionPtr showEffect) {
    if (!button) return nullptr;
    auto b = std::make_unique<GUIbutton>(button);
    if (clickAction) b->setTouchClickFun(std::move(clickAction));
    // Can follow the listener's set-up because the listener reads Action at each touch, which also
    // lets a later setter take effect.
    b->Action = std::move(pressEffect);
    b->onEnterAction = std::move(showEffect);
    return b;
}

GUIbutton::GUIbutton(eng::ui::Widget* w) : button(w), hold_(w ? w->getShared() : nullptr) {}

GUIbutton::~GUIbutton() {
    if (button) button->addTouchEventListener(nullptr);
}

void GUIbutton::setTouchClickFun(Callback clickAction) {
    button->addTouchEventListener([this, clickAction = std::move(clickAction)](eng::ui::Widget*,
                                                                                eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::BEGAN) {
            runEffect(Action);
        } else if (type == eng::ui::TouchEventType::ENDED) {
            // Copy: the action may drop the wrapper that holds it.
            auto run = clickAction;
            if (run) run();
        }
    });
}

void GUIbutton::runEffect(const ActionPtr& effect) {
    if (!effect || !button) return;
    // Clears whatever still runs on the widget, so quick presses restart the effect and do not
    // stack it.
    button->stopAllActions();
    button->runAction(effect);
}

void GUIbutton::onEnter() { runEffect(onEnterAction); }

void GUIbutton::setTouchEnabled(bool on) {
    button->setTouchEnabled(on);
    button->setColor(on ? eng::Color3B{255, 255, 255} : kDisabledTint);
}

void GUIbutton::setPosition(float x, float y) { button->setPosition(x, y); }

} // namespace unloaded
