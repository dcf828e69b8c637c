#pragma once
// Runs the timed actions of every node. Actions of one target run in the order
// they were started; a finished action is stopped and dropped. Stopping actions
// (even the one running) from inside an action's callback is safe.
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    static ActionManager* current();

    void addAction(const std::shared_ptr<Action>& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    // A slot leaves the running ones (retire), also stopping its action
    // (markRemoved), or is dropped from the manager (forget).
    template <class Slot>
    void retire(Slot& s);
    template <class Slot>
    void markRemoved(Slot& s);
    template <class Slot>
    static void forget(const Slot& s);
    // Elements in the order their targets first ran an action, and the same
    // elements by target (a target has at most one).
    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    // A slot left the running ones since the last clean-up. Without one no
    // slot is to be dropped, and no element either: an element only empties
    // when its slots are dropped, and a node that goes takes its running
    // actions with it, which retires their slots.
    bool sweepDue_ = false;
};

} // namespace eng
