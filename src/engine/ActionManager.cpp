#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Console.h"
#include "engine/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Element {
    const Node* target = nullptr;
    std::weak_ptr<Node> alive;
    bool owned = false; // the target lives in a shared pointer
    bool paused = false;
    struct Slot {
        std::shared_ptr<Action> action;
        bool removed = false;
    };
    std::vector<Slot> actions;
};

namespace {
ActionManager* g_current = nullptr;
} // namespace

template <class Slot>
void ActionManager::retire(Slot& s) {
    if (s.removed) return;
    s.removed = true;
    --s.action->runningSlots_;
    sweepDue_ = true;
}

// A removed action is stopped at once, so a sequence that is stopped from
// inside one of its own steps runs no further step.
template <class Slot>
void ActionManager::markRemoved(Slot& s) {
    if (s.removed) return;
    retire(s);
    if (s.action->getTarget()) s.action->stop();
}

template <class Slot>
void ActionManager::forget(const Slot& s) {
    --s.action->managerSlots_;
    if (!s.removed) --s.action->runningSlots_;
}

// As with the scheduler, the first one made is the current one.
ActionManager::ActionManager() {
    if (!g_current) g_current = this;
}
ActionManager::~ActionManager() {
    if (g_current == this) g_current = nullptr;
    for (auto& e : elements_)
        for (auto& s : e->actions) forget(s);
}
ActionManager* ActionManager::current() { return g_current; }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(const std::shared_ptr<Action>& action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        fresh->alive = target->weak_from_this();
        fresh->owned = !fresh->alive.expired();
        fresh->paused = paused;
        e = fresh.get();
        elements_.push_back(std::move(fresh));
        byTarget_.emplace(target, e);
    } else if (e->owned && e->alive.expired()) {
        // A new node at the address of a freed one: what is left belongs to the old node.
        e->alive = target->weak_from_this();
        e->owned = !e->alive.expired();
        e->paused = paused;
    }
    // Running an action that is already running on this target restarts it.
    for (auto& s : e->actions)
        if (s.action == action) markRemoved(s);
    e->actions.push_back({action, false});
    ++action->managerSlots_;
    ++action->runningSlots_;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action || action->runningSlots_ <= 0) return;
    // Held in one slot only: that slot is at the target the action runs on.
    if (action->managerSlots_ == 1 && action->getTarget())
        if (Element* e = find(action->getTarget()))
            for (auto& s : e->actions)
                if (s.action.get() == action) {
                    markRemoved(s);
                    return;
                }
    for (auto& e : elements_)
        for (auto& s : e->actions)
            if (s.action.get() == action && !s.removed) {
                markRemoved(s);
                return;
            }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Element* e = find(target))
        for (auto& s : e->actions)
            if (!s.removed && s.action->getTag() == tag) {
                markRemoved(s);
                return;
            }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    if (Element* e = find(target))
        for (auto& s : e->actions)
            if (s.action->getTag() == tag) markRemoved(s);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* e = find(target))
        for (size_t i = 0; i < e->actions.size(); ++i) markRemoved(e->actions[i]);
}

void ActionManager::removeAllActions() {
    for (auto& e : elements_)
        for (size_t i = 0; i < e->actions.size(); ++i) markRemoved(e->actions[i]);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target))
        for (auto& s : e->actions)
            if (!s.removed && s.action->getTag() == tag) return s.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    if (Element* e = find(target))
        for (auto& s : e->actions)
            if (!s.removed) ++n;
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    const size_t count = elements_.size();
    for (size_t i = 0; i < count && i < elements_.size(); ++i) {
        Element* e = elements_[i].get();
        if (e->paused) continue;
        NodePtr keep;
        if (e->owned) {
            keep = e->alive.lock();
            if (!keep) {
                for (auto& s : e->actions) retire(s);
                continue;
            }
        }
        const size_t n = e->actions.size();
        for (size_t k = 0; k < n; ++k) {
            // Re-find the element each time: callbacks may add elements and
            // move the vector, but never free an element during the pass.
            if (k >= e->actions.size() || e->actions[k].removed) continue;
            // Slots are only dropped after the pass, so the slot's reference
            // keeps the action alive while it steps; no copy needed.
            Action* a = e->actions[k].action.get();
            Console::guarded("action", [&] { a->step(dt); });
            if (k < e->actions.size() && e->actions[k].action.get() == a && !e->actions[k].removed &&
                a->isDone()) {
                retire(e->actions[k]);
                a->stop();
            }
            if (e->paused) break;
        }
    }
    if (!sweepDue_) return;
    sweepDue_ = false;
    for (auto& e : elements_)
        std::erase_if(e->actions, [](const Element::Slot& s) {
            if (s.removed) forget(s);
            return s.removed;
        });
    std::erase_if(elements_, [this](const std::unique_ptr<Element>& e) {
        const bool gone = e->actions.empty() || (e->owned && e->alive.expired());
        if (gone) {
            for (auto& s : e->actions) forget(s);
            byTarget_.erase(e->target);
        }
        return gone;
    });
}

} // namespace eng
