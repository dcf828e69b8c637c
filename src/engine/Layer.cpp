/*
 * Turns each input switch of a layer into a listener: the listener pointer is itself the "on"
 * state, so a setter compares with it and then creates or drops the listener. Callbacks look up
 * the handler when an event comes, so handlers may be set before or after their switch. Touch mode
 * and swallowing are fixed when the touch listener is made, so changing either rebuilds it.
 * Accelerometer readings also need the shared Accelerometer turned on and off along with the
 * listener.
 */
#include "engine/Layer.h"

#include "engine/Accelerometer.h"
#include "engine/Director.h"

namespace eng {

std::shared_ptr<Layer> Layer::create() { return std::make_shared<Layer>(); }

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::getInstance().getWinSize();
}

Layer::~Layer() {
    // Pairs with the setEnabled(true) of this layer; one whose readings are off leaves the
    // accelerometer alone.
    if (accelerationListener_) Accelerometer::getInstance().setEnabled(false);
}

void Layer::drop(std::shared_ptr<EventListener>& l) {
    if (!l) return;
    getEventDispatcher()->removeEventListener(l.get());
    l = nullptr;
}

void Layer::makeTouchListener() {
    drop(touchListener_);
    auto l = EventListenerTouchOneByOne::create();
    const bool oneByOne = touchMode_ == TouchMode::ONE_BY_ONE;
    // swallows_ starts out true, so the mode has to be checked too, or an all-at-once layer would
    // keep touches from those beneath.
    l->setSwallowTouches(oneByOne && swallows_);
    auto call = [this](TouchPhase phase, Touch* t) {
        if (!touchHandler_) return false;
        // The copy keeps the function alive if the handler replaces itself through
        // setTouchHandler() while it runs.
        auto h = touchHandler_;
        return h(phase, std::vector<Touch*>{t});
    };
    l->onTouchBegan = [call, oneByOne](Touch* t, Event*) {
        const bool taken = call(TouchPhase::Began, t);
        // In all-at-once mode the touch is claimed whatever the handler says, so its later phases
        // still arrive.
        return oneByOne ? taken : true;
    };
    l->onTouchMoved = [call](Touch* t, Event*) { call(TouchPhase::Moved, t); };
    l->onTouchEnded = [call](Touch* t, Event*) { call(TouchPhase::Ended, t); };
    l->onTouchCancelled = [call](Touch* t, Event*) { call(TouchPhase::Cancelled, t); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    touchListener_ = l;
}

void Layer::setTouchEnabled(bool on) {
    if (on == isTouchEnabled()) return;
    if (on) makeTouchListener();
    else drop(touchListener_);
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    if (touchListener_) makeTouchListener();
}

void Layer::setSwallowsTouches(bool on) {
    if (on == swallows_) return;
    swallows_ = on;
    if (touchListener_) makeTouchListener();
}

void Layer::setKeyboardEnabled(bool on) {
    if (on == isKeyboardEnabled()) return;
    if (!on) {
        drop(keyListener_);
        return;
    }
    auto l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](int key, Event*) {
        if (auto h = keyHandler_) h(key, true);
    };
    l->onKeyReleased = [this](int key, Event*) {
        if (auto h = keyHandler_) h(key, false);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    keyListener_ = l;
}

void Layer::setAccelerometerEnabled(bool on) {
    if (on == isAccelerometerEnabled()) return;
    if (!on) {
        drop(accelerationListener_);
        Accelerometer::getInstance().setEnabled(false);
        return;
    }
    auto l = EventListenerAcceleration::create();
    l->onAcceleration = [this](const Acceleration& a, Event*) {
        if (auto h = accelerationHandler_) h(a);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this);
    accelerationListener_ = l;
    Accelerometer::getInstance().setEnabled(true);
}

void Layer::setEventDispatcher(EventDispatcher* d) {
    if (d == getEventDispatcher()) return;
    // Read before the pointers are cleared, because these answers come from the pointers.
    const bool touches = isTouchEnabled(), keys = isKeyboardEnabled(), readings = isAccelerometerEnabled();
    // The node's change drops every listener of the layer on the old one.
    touchListener_ = keyListener_ = nullptr;
    if (readings) {
        accelerationListener_ = nullptr;
        Accelerometer::getInstance().setEnabled(false);
    }
    Node::setEventDispatcher(d);
    // The pointers are null by now, so a switch that was on builds a new listener on the new
    // dispatcher and one that was off returns at once.
    setTouchEnabled(touches);
    setKeyboardEnabled(keys);
    setAccelerometerEnabled(readings);
}

void Layer::setAccelerometerInterval(double seconds) { Accelerometer::getInstance().setInterval(seconds); }

} // namespace eng
