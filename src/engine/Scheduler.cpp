#include "engine/Scheduler.h"

#include "engine/Console.h"
#include "engine/Node.h"

#include <algorithm>

namespace eng {

struct Scheduler::Entry {
    EntryId id = 0;
    Callback fn;
    const Node* target = nullptr; // null for a global entry
    std::weak_ptr<Node> alive;
    std::string key;
    float interval = 0;
    float elapsed = 0;
    float delay = 0;
    int repeat = -1;
    int calls = 0;
    bool paused = false;
    bool removed = false;
};

namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler() { g_current = this; }
Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
}
Scheduler* Scheduler::current() { return g_current; }

Scheduler::EntryId Scheduler::scheduleGlobal(Callback fn, float interval, bool paused) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->interval = interval;
    e->paused = paused;
    entries_.push_back(e);
    return e->id;
}

void Scheduler::unscheduleGlobal(EntryId id) {
    for (auto& e : entries_)
        if (e->id == id) e->removed = true;
}

bool Scheduler::isGlobalScheduled(EntryId id) const {
    for (auto& e : entries_)
        if (e->id == id && !e->removed) return true;
    return false;
}

void Scheduler::schedule(Callback fn, Node* target, std::weak_ptr<Node> alive, float interval,
                         int repeat, float delay, bool paused, const std::string& key) {
    for (auto& e : entries_) {
        if (!e->removed && e->target == target && e->key == key) {
            // Same key again: keep the entry, take the new timing.
            e->fn = std::move(fn);
            e->interval = interval;
            e->repeat = repeat;
            e->delay = delay;
            return;
        }
    }
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->target = target;
    e->alive = std::move(alive);
    e->key = key;
    e->interval = interval;
    e->repeat = repeat;
    e->delay = delay;
    e->paused = paused || isTargetPaused(target);
    entries_.push_back(e);
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& e : entries_)
        if (e->target == target && e->key == key) e->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (auto& e : entries_)
        if (!e->removed && e->target == target && e->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& e : entries_)
        if (e->target == target) e->removed = true;
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->removed = true;
}

void Scheduler::pauseTarget(const Node* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    std::erase(pausedTargets_, target);
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return target && std::find(pausedTargets_.begin(), pausedTargets_.end(), target) !=
                         pausedTargets_.end();
}

void Scheduler::update(float dt) {
    // Entries added during this pass start next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (e->removed || e->paused) continue;
        NodePtr keep;
        if (e->target) {
            keep = e->alive.lock();
            if (!keep) {
                e->removed = true;
                continue;
            }
        }
        e->elapsed += dt;
        if (e->delay > 0) {
            if (e->elapsed + 1e-6f < e->delay) continue;
            e->elapsed -= e->delay;
            e->delay = 0;
            float since = e->elapsed;
            e->elapsed = 0;
            ++e->calls;
            if (e->repeat >= 0 && e->calls > e->repeat) e->removed = true;
            auto fn = e->fn; // the callback may reschedule its own key
            Console::guarded("scheduler", [&] { fn(since > 0 ? since : dt); });
            continue;
        }
        if (e->elapsed + 1e-6f < e->interval) continue;
        float since = e->elapsed;
        e->elapsed = 0;
        ++e->calls;
        if (e->repeat >= 0 && e->calls > e->repeat) e->removed = true;
        auto fn = e->fn;
        Console::guarded("scheduler", [&] { fn(since); });
    }
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
}

} // namespace eng
