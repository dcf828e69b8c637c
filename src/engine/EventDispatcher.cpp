#include "engine/EventDispatcher.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>

namespace eng {

void EventDispatcher::addEventListenerWithSceneGraphPriority(
    const std::shared_ptr<EventListener>& l, Node* node) {
    if (!l || !node) return;
    l->node = node->weak_from_this();
    l->rawNode = node;
    l->fixedPriority = 0;
    l->removed = false;
    listeners_.push_back(l);
}

void EventDispatcher::addEventListenerWithFixedPriority(const std::shared_ptr<EventListener>& l,
                                                        int priority) {
    if (!l) return;
    l->rawNode = nullptr;
    l->fixedPriority = priority == 0 ? 1 : priority;
    l->removed = false;
    listeners_.push_back(l);
}

void EventDispatcher::removeEventListener(EventListener* l) {
    for (auto& x : listeners_)
        if (x.get() == l) x->removed = true;
    std::erase_if(listeners_, [](auto& x) { return x->removed; });
}

void EventDispatcher::removeEventListenersForNode(const Node* node) {
    for (auto& x : listeners_)
        if (x->rawNode == node) x->removed = true;
    std::erase_if(listeners_, [](auto& x) { return x->removed; });
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& x : listeners_) x->removed = true;
    listeners_.clear();
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

// Drawing order of every node of the running scene, kept on the nodes.
// Invisible subtrees still listen; they just sort with their parent.
// A node's children of negative z are drawn before it, the others after it;
// siblings go by z, then arrival. Comparing the two paths from the root
// gives the drawing order of two nodes without walking the whole tree.
bool EventDispatcher::drawnBefore(const std::vector<Node*>& a, const std::vector<Node*>& b) {
    const size_t common = std::min(a.size(), b.size());
    size_t k = 0;
    while (k < common && a[k] == b[k]) ++k;
    if (k == a.size() && k == b.size()) return false;
    // One is an ancestor of the other: the descendant's branch decides.
    if (k == a.size()) return b[k]->localZ_ >= 0;
    if (k == b.size()) return a[k]->localZ_ < 0;
    if (a[k]->localZ_ != b[k]->localZ_) return a[k]->localZ_ < b[k]->localZ_;
    return a[k]->orderOfArrival_ < b[k]->orderOfArrival_;
}

namespace {

bool onRunningScene(Node* n, Scene* scene) {
    if (!n || !scene || !n->isRunning()) return false;
    Node* top = n;
    while (top->getParent()) top = top->getParent();
    return top == scene;
}

// A handler earlier in the same dispatch may have taken this listener's node
// off the scene: then it takes nothing more.
bool leftTheScene(const EventListener& l) {
    if (!l.rawNode) return false;
    auto n = l.node.lock();
    return !onRunningScene(n.get(), Director::getInstance().getRunningScene());
}
} // namespace

template <class L>
std::vector<std::shared_ptr<L>> EventDispatcher::ordered() {
    std::erase_if(listeners_, [](auto& x) { return x->removed || (x->rawNode && x->node.expired()); });
    Scene* scene = Director::getInstance().getRunningScene();
    struct Item {
        std::shared_ptr<L> l;
        int group; // 0 negative fixed, 1 scene graph, 2 positive fixed
        int key;
        size_t arrival;
        std::vector<Node*> path; // root to node, for scene-graph listeners
    };
    std::vector<Item> items;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        auto l = std::dynamic_pointer_cast<L>(listeners_[i]);
        if (!l || !l->isEnabled()) continue;
        if (l->rawNode) {
            auto n = l->node.lock();
            if (!n || !onRunningScene(n.get(), scene)) continue;
            std::vector<Node*> path;
            for (Node* up = n.get(); up; up = up->getParent()) path.push_back(up);
            std::reverse(path.begin(), path.end());
            items.push_back({l, 1, 0, i, std::move(path)});
        } else {
            items.push_back({l, l->fixedPriority < 0 ? 0 : 2, l->fixedPriority, i, {}});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.group == 1) {
            // The node drawn last is on top, so it is offered the event first.
            if (drawnBefore(b.path, a.path)) return true;
            if (drawnBefore(a.path, b.path)) return false;
        } else if (a.key != b.key) {
            return a.key < b.key;
        }
        // Later listeners on the same node first, as they were put on top.
        return a.arrival > b.arrival;
    });
    std::vector<std::shared_ptr<L>> out;
    for (auto& it : items) out.push_back(it.l);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 p) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.getId() == id; });
    if (phase == TouchPhase::Began) {
        if (it == touches_.end()) {
            touches_.emplace_back();
            it = touches_.end() - 1;
        }
        it->begin(id, p);
    } else {
        if (it == touches_.end()) return; // a move or end without a beginning
        it->moveTo(p);
    }
    Touch touch = *it;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);

    auto list = ordered<EventListenerTouchOneByOne>();
    Event ev;
    for (auto& l : list) {
        if (l->removed || leftTheScene(*l)) continue;
        if (phase == TouchPhase::Began) {
            bool taken = false;
            if (l->onTouchBegan)
                Console::guarded("touch", [&] { taken = l->onTouchBegan(&touch, &ev); });
            if (taken) {
                l->claimed.push_back(id);
                if (l->isSwallowTouches()) break;
            }
        } else {
            auto c = std::find(l->claimed.begin(), l->claimed.end(), id);
            if (c == l->claimed.end()) continue;
            if (phase != TouchPhase::Moved) l->claimed.erase(c);
            const auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                             : phase == TouchPhase::Ended ? l->onTouchEnded
                                                          : l->onTouchCancelled;
            if (fn) {
                auto call = fn;
                Console::guarded("touch", [&] { call(&touch, &ev); });
            }
            if (l->isSwallowTouches()) break;
        }
        if (ev.isStopped()) break;
    }
    // A listener that took the touch but is off the scene now forgets it.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (auto& x : listeners_)
            if (auto t = std::dynamic_pointer_cast<EventListenerTouchOneByOne>(x))
                std::erase(t->claimed, id);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    auto list = ordered<EventListenerKeyboard>();
    Event ev;
    for (auto& l : list) {
        if (l->removed || leftTheScene(*l)) continue;
        auto fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) Console::guarded("key", [&] { fn(keyCode, &ev); });
        if (ev.isStopped()) break;
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& a) {
    auto list = ordered<EventListenerAcceleration>();
    Event ev;
    for (auto& l : list) {
        if (l->removed || leftTheScene(*l)) continue;
        auto fn = l->onAcceleration;
        if (fn) Console::guarded("acceleration", [&] { fn(a, &ev); });
        if (ev.isStopped()) break;
    }
}

} // namespace eng
