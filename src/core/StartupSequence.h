#pragma once
// A fixed, ordered list of named start-up steps. Later subsystems fill a step
// by replacing its body under the same id; the order never changes.
// - add() appends a step; an id that is already present keeps its place and
//   only gets the new title and body.
// - run() runs the steps in order, prints "<prefix>: <id> <title>" before each
//   and records the id in trace(). An exception leaves run() at once: the
//   steps after it do not run.
#include <functional>
#include <string>
#include <vector>

class StartupSequence {
public:
    using Step = std::function<void()>;

    explicit StartupSequence(std::string prefix = "startup") : prefix_(std::move(prefix)) {}

    void add(const std::string& id, const std::string& title, Step fn);
    // Replaces the body of an existing step; false (and a console line) when
    // no step has the id.
    bool replace(const std::string& id, Step fn);
    bool has(const std::string& id) const;
    // The ids in running order.
    std::vector<std::string> ids() const;
    std::string titleOf(const std::string& id) const;
    void clear();

    void run();
    // Ids of the steps started since the last clearTrace(), in order.
    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

private:
    struct Entry {
        std::string id;
        std::string title;
        Step fn;
    };
    std::string prefix_;
    std::vector<Entry> steps_;
    std::vector<std::string> trace_;
};
