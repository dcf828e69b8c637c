#pragma once
// Listeners for touches and keys. A listener bound to a node takes events only
// while the node is on the running scene; it survives the node's clean-up and
// takes events again when the node is back.
#include "engine/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Node;

class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class EventListener {
public:
    virtual ~EventListener() = default;
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Filled by the dispatcher.
    std::weak_ptr<Node> node;
    Node* rawNode = nullptr;
    int fixedPriority = 0;
    bool removed = false;

private:
    bool enabled_ = true;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    // Answer true to take the touch: later phases come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A swallowing listener keeps a taken touch from the listeners beneath.
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::vector<int> claimed;

private:
    bool swallow_ = false;
};

// Key codes the game knows.
enum KeyCode : int { KEY_BACK = 6, KEY_MENU = 15 };

class EventListenerKeyboard : public EventListener {
public:
    static std::shared_ptr<EventListenerKeyboard> create() {
        return std::make_shared<EventListenerKeyboard>();
    }
    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;
};

// One reading of the device's accelerometer, in units of g, and its time in
// seconds.
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

class EventListenerAcceleration : public EventListener {
public:
    static std::shared_ptr<EventListenerAcceleration> create() {
        return std::make_shared<EventListenerAcceleration>();
    }
    std::function<void(const Acceleration&, Event*)> onAcceleration;
};

} // namespace eng
