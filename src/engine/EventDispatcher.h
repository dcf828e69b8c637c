#pragma once
// Hands touches and keys to listeners. Scene-graph listeners are offered a
// touch from the topmost node down (drawing order reversed); fixed-priority
// listeners with a negative priority come before them, positive after.
#include "engine/EventListener.h"

#include <memory>
#include <vector>

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(const std::shared_ptr<EventListener>& l, Node* node);
    void addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& l, int priority);
    void removeEventListener(EventListener* l);
    void removeEventListenersForNode(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const;

    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
    void dispatchKey(int keyCode, bool pressed);
    void dispatchAcceleration(const Acceleration& a);

private:
    // True when a is drawn before b (both on one tree).
    static bool drawnBefore(const std::vector<Node*>& a, const std::vector<Node*>& b);
    template <class L>
    std::vector<std::shared_ptr<L>> ordered();
    std::vector<std::shared_ptr<EventListener>> listeners_;
    std::vector<Touch> touches_;
};

} // namespace eng
