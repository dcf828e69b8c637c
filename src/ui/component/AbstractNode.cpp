/*
 * Turns engine touches into handler calls and yes-or-no answers. registerScriptTapHandler binds a
 * listener whose callbacks go through onTap, which maps the event name to a phase, to handleTouch,
 * which runs that phase's handler and answers its value. Handlers and values are kept apart, so a
 * phase can answer without a handler. The position setters do nothing while no node is set.
 */
#include "ui/component/AbstractNode.h"

#include "app/TouchSetting.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

AbstractNode::AbstractNode() {
    // Click has no value until one is set.
    for (auto p : {Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancel, Phase::DoubleClick})
        values_[p] = true;
}

AbstractNode::~AbstractNode() {
    *wrapperAlive_ = false;
    // The listener's callbacks hold a bare this, so it must leave the dispatcher before the
    // wrapper goes.
    if (tapListener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(tapListener_.get());
}

void AbstractNode::setPosition(float x, float y) {
    if (view) view->setPosition(x, y);
}

eng::Vec2 AbstractNode::getPosition() const { return view ? view->getPosition() : eng::Vec2(); }

void AbstractNode::setAnchorPoint(eng::Vec2 anchor) {
    if (view) view->setAnchorPoint(anchor);
}

std::optional<bool> AbstractNode::handleTouch(Phase phase, eng::Vec2 point) {
    auto v = values_.find(phase);
    // The value is checked before the handler: Click with a handler but no value prints phase 4
    // and runs nothing.
    if (v == values_.end()) {
        eng::Console::print("AbstractNode: no answer set for touch phase " + std::to_string(int(phase)));
        return std::nullopt;
    }
    auto f = funs_.find(phase);
    if (f != funs_.end() && f->second) {
        // Copies: the handler may drop this wrapper.
        auto run = f->second;
        auto alive = wrapperAlive_;
        run(this, point);
        if (!*alive) return std::nullopt;
    }
    // Read after the handler, so a value the handler sets already answers this touch.
    return values_[phase];
}

std::optional<bool> AbstractNode::onTap(std::string_view eventType, eng::Vec2 point) {
    if (eventType == EVENT_TOUCH_BEGAN) return handleTouch(Phase::Began, point);
    if (eventType == EVENT_TOUCH_MOVED) return handleTouch(Phase::Moved, point);
    if (eventType == EVENT_TOUCH_ENDED) return handleTouch(Phase::Ended, point);
    if (eventType == EVENT_TOUCH_CANCELLED) return handleTouch(Phase::Cancel, point);
    return std::nullopt;
}

void AbstractNode::registerScriptTapHandler() {
    if (!view) return;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    if (tapListener_) dispatcher.removeEventListener(tapListener_.get());
    tapListener_ = eng::EventListenerTouchOneByOne::create();
    tapListener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        // No answer, as when the handler dropped the wrapper, counts as not taking the touch.
        return onTap(EVENT_TOUCH_BEGAN, t->getLocation()).value_or(false);
    };
    tapListener_->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onTap(EVENT_TOUCH_MOVED, t->getLocation()); };
    tapListener_->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onTap(EVENT_TOUCH_ENDED, t->getLocation()); };
    tapListener_->onTouchCancelled = [this](eng::Touch* t, eng::Event*) {
        onTap(EVENT_TOUCH_CANCELLED, t->getLocation());
    };
    dispatcher.addEventListenerWithSceneGraphPriority(tapListener_, view.get());
}
