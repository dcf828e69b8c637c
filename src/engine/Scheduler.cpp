#include "engine/Scheduler.h"

#include "engine/Console.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace eng {

struct Scheduler::Entry {
    EntryId id = 0;
    Callback fn;
    // A callback handed in for this entry while its own call runs: it takes
    // the place of fn once that call has returned.
    std::optional<Callback> nextFn;
    const Node* target = nullptr; // null for a global entry
    std::weak_ptr<Node> alive;
    std::string key;
    float interval = 0;
    // Kept in double: a float sum of frame times falls short of the time
    // that passed (48 frames of 1/48 s sum to 0.9999996).
    double elapsed = 0;
    float delay = 0;
    int repeat = -1;
    int calls = 0;
    int running = 0; // calls of fn on the stack
    bool paused = false;
    bool idle = false;
    bool removed = false;
};

namespace {
Scheduler* g_current = nullptr;

// The float at or above d, so that a report never says less time passed
// than did.
float roundUp(double d) {
    float f = float(d);
    if (double(f) < d) f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}
} // namespace

// The first one made (the director's) is the current one; others made for
// a few nodes of their own stay apart.
Scheduler::Scheduler() {
    if (!g_current) g_current = this;
}
Scheduler::~Scheduler() {
    if (g_current == this) g_current = nullptr;
}
Scheduler* Scheduler::current() { return g_current; }

const std::vector<Scheduler::Entry*>* Scheduler::entriesOf(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : &it->second;
}

// Calls fn for every entry of target in scheduling order; the global
// entries are those of the null target.
template <class Fn>
void Scheduler::forEachOf(const Node* target, Fn&& fn) const {
    if (!target) {
        for (auto& e : entries_)
            if (!e->target && fn(*e)) return;
        return;
    }
    if (const auto* list = entriesOf(target))
        for (Entry* e : *list)
            if (fn(*e)) return;
}

Scheduler::EntryId Scheduler::scheduleGlobal(Callback fn, float interval, bool paused) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->interval = interval;
    e->paused = paused;
    const EntryId id = e->id;
    entries_.push_back(std::move(e));
    return id;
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
    bool replaced = false;
    forEachOf(target, [&](Entry& e) {
        if (e.removed || e.key != key) return false;
        // Same key again: keep the entry, take the new timing.
        if (e.running > 0)
            e.nextFn = std::move(fn);
        else
            e.fn = std::move(fn);
        e.interval = interval;
        e.repeat = repeat;
        e.delay = delay;
        replaced = true;
        return true;
    });
    if (replaced) return;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->target = target;
    e->alive = std::move(alive);
    e->key = key;
    e->interval = interval;
    e->repeat = repeat;
    e->delay = delay;
    e->paused = paused || isTargetPaused(target);
    if (target) byTarget_[target].push_back(e.get());
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    forEachOf(target, [&](Entry& e) {
        if (e.key == key) e.removed = true;
        return false;
    });
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    bool found = false;
    forEachOf(target, [&](const Entry& e) { return found = !e.removed && e.key == key; });
    return found;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    forEachOf(target, [](Entry& e) {
        e.removed = true;
        return false;
    });
}

void Scheduler::setIdle(const std::string& key, const Node* target, bool idle) {
    forEachOf(target, [&](Entry& e) {
        if (e.removed || e.key != key) return false;
        e.idle = idle;
        return true;
    });
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->removed = true;
}

void Scheduler::pauseTarget(const Node* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    forEachOf(target, [](Entry& e) {
        e.paused = true;
        return false;
    });
}

void Scheduler::resumeTarget(const Node* target) {
    std::erase(pausedTargets_, target);
    forEachOf(target, [](Entry& e) {
        e.paused = false;
        return false;
    });
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return target && std::find(pausedTargets_.begin(), pausedTargets_.end(), target) !=
                         pausedTargets_.end();
}

void Scheduler::call(Entry& e, float dt) {
    // The callback may reschedule its own key: the new callback waits in
    // nextFn while this one runs.
    ++e.running;
    Console::guarded("scheduler", [&] { e.fn(dt); });
    if (--e.running == 0 && e.nextFn) {
        e.fn = std::move(*e.nextFn);
        e.nextFn.reset();
    }
}

void Scheduler::update(float dt) {
    ++updating_;
    // Entries added during this pass start next frame. Entries are only
    // freed after the outermost pass, so a pointer to one stays good here.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->paused || e->idle) continue;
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
            if (e->elapsed + 1e-6 < e->delay) continue;
            e->elapsed -= e->delay;
            e->delay = 0;
            const float since = float(e->elapsed);
            e->elapsed = 0;
            ++e->calls;
            if (e->repeat >= 0 && e->calls > e->repeat) e->removed = true;
            call(*e, since > 0 ? since : dt);
            continue;
        }
        if (e->elapsed + 1e-6 < e->interval) continue;
        // A tick reports at least its interval: one that comes a hair early
        // (within the tolerance above) counts as on time.
        const float since = roundUp(std::max(e->elapsed, double(e->interval)));
        e->elapsed = 0;
        ++e->calls;
        if (e->repeat >= 0 && e->calls > e->repeat) e->removed = true;
        call(*e, since);
    }
    if (--updating_ > 0) return;
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->removed) return false;
        if (e->target) {
            auto it = byTarget_.find(e->target);
            if (it != byTarget_.end()) {
                std::erase(it->second, e.get());
                if (it->second.empty()) byTarget_.erase(it);
            }
        }
        return true;
    });
}

} // namespace eng
