#pragma once
// The scheduler: global entries (not bound to any node) and per-node entries.
// A callback gets the time since its last call. Entries may be scheduled and
// unscheduled from inside callbacks, their own included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    using EntryId = uint64_t;

    Scheduler();
    ~Scheduler();
    // The scheduler of the running director (null during teardown).
    static Scheduler* current();

    // Global entry; interval 0 = every frame. Returns an id for unscheduleGlobal.
    EntryId scheduleGlobal(Callback fn, float interval, bool paused = false);
    void unscheduleGlobal(EntryId id);
    bool isGlobalScheduled(EntryId id) const;

    // Entry bound to a target node (kept by key; scheduling the same key again
    // replaces the interval). repeat < 0 = forever, otherwise repeat + 1 calls.
    void schedule(Callback fn, Node* target, std::weak_ptr<Node> alive, float interval, int repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    // An idle entry is passed over, its time standing still, until it is
    // set busy again: for a callback that knows its calls would do nothing
    // until something else wakes it. Busy is always safe.
    void setIdle(const std::string& key, const Node* target, bool idle);

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;
    // Entries in the order they were scheduled, and the entries of each
    // target in that same order: a node's pause, resume and clean-up touch
    // only its own (most nodes have none), however many others there are.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
    EntryId nextId_ = 1;
    std::vector<const Node*> pausedTargets_;
    int updating_ = 0;
    const std::vector<Entry*>* entriesOf(const Node* target) const;
    template <class Fn>
    void forEachOf(const Node* target, Fn&& fn) const;
    void call(Entry& e, float dt);
};

} // namespace eng
