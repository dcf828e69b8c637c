#include "ui/component/AbstractNode.h"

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

void AbstractNode::setPosition(float x, float y) {
    if (view) view->setPosition(x, y);
}

eng::Vec2 AbstractNode::getPosition() const { return view ? view->getPosition() : eng::Vec2(); }

void AbstractNode::setAnchorPoint(eng::Vec2 anchor) {
    if (view) view->setAnchorPoint(anchor);
}

std::optional<bool> AbstractNode::handleTouch(Phase phase, eng::Vec2 point) {
    auto v = values_.find(phase);
    if (v == values_.end()) {
        eng::Console::print("AbstractNode: no answer set for touch phase " + std::to_string(int(phase)));
        return std::nullopt;
    }
    auto f = funs_.find(phase);
    if (f != funs_.end() && f->second) {
        auto run = f->second;
        run(this, point);
    }
    return values_[phase];
}

void AbstractNode::registerScriptTapHandler() {
    if (!view) return;
    auto l = eng::EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        return handleTouch(Phase::Began, t->getLocation()).value_or(false);
    };
    l->onTouchMoved = [this](eng::Touch* t, eng::Event*) { handleTouch(Phase::Moved, t->getLocation()); };
    l->onTouchEnded = [this](eng::Touch* t, eng::Event*) { handleTouch(Phase::Ended, t->getLocation()); };
    l->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { handleTouch(Phase::Cancel, t->getLocation()); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, view.get());
}
