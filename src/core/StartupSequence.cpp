/*
 * Keeps start-up steps in a vector whose order is the order of first add(), and finds them by a
 * linear search on the id. run() walks that vector by index, since a running step may call back
 * into this object. The trace outlives a run and grows with the next one until it is cleared.
 */
#include "core/StartupSequence.h"

#include "core/ErrorReporter.h"
#include "engine/Console.h"

#include <algorithm>

void StartupSequence::add(const std::string& id, const std::string& title, Step fn) {
    for (auto& e : steps_) {
        if (e.id == id) {
            e.title = title;
            e.fn = std::move(fn);
            return;
        }
    }
    steps_.push_back({id, title, std::move(fn)});
}

bool StartupSequence::replace(const std::string& id, Step fn) {
    for (auto& e : steps_) {
        if (e.id == id) {
            e.fn = std::move(fn);
            return true;
        }
    }
    eng::Console::print(prefix_ + ": no step " + id);
    return false;
}

bool StartupSequence::has(const std::string& id) const {
    return std::any_of(steps_.begin(), steps_.end(), [&](const Entry& e) { return e.id == id; });
}

std::vector<std::string> StartupSequence::ids() const {
    std::vector<std::string> out;
    for (const auto& e : steps_) out.push_back(e.id);
    return out;
}

std::string StartupSequence::titleOf(const std::string& id) const {
    for (const auto& e : steps_)
        if (e.id == id) return e.title;
    return {};
}

void StartupSequence::clear() {
    steps_.clear();
    trace_.clear();
}

void StartupSequence::run() {
    // A step may replace bodies, its own included: run a copy of each body
    // and look the next one up afresh.
    for (size_t i = 0; i < steps_.size(); ++i) {
        // A copy, because a step that calls add() can reallocate steps_.
        const std::string id = steps_[i].id;
        eng::Console::print(prefix_ + ": " + id + " " + steps_[i].title);
        trace_.push_back(id);
        Step fn = steps_[i].fn;
        // Calling an empty std::function would throw; the step is already printed and traced.
        if (!fn) continue;
        ErrorReporter::Scope scope(prefix_ + " step " + id + " " + steps_[i].title);
        try {
            fn();
        } catch (...) {
            // The scope is declared outside the try, so it is still open here; rethrowing closes
            // it.
            ErrorReporter::captureScopes();
            throw;
        }
    }
}
