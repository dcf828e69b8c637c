#include "utils/timer.h"

#include "engine/Console.h"
#include "engine/Director.h"

#include <memory>
#include <stdexcept>

namespace {

// Never destroyed: timers held by screens that live until the program ends
// still stop, and so reach the table, after function-local statics go.
std::map<const timer*, std::string>& runningTable() {
    static auto* table = new std::map<const timer*, std::string>;
    return *table;
}

eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

} // namespace

timer::~timer() { stop(); }

void timer::start(float interval, Fn fn, std::source_location where) {
    const std::string place = std::string(where.file_name()) + ":" + std::to_string(where.line());
    if (!isIdle())
        throw std::logic_error("timer:start on a running timer refused (started at " + runningTable()[this] +
                               ", again at " + place + ")");
    if (!fn) throw std::logic_error("timer:start without a function refused at " + place);
    entry_ = scheduler().scheduleGlobal(std::move(fn), interval, false);
    runningTable()[this] = place;
}

void timer::stop() {
    if (entry_ == 0) return;
    if (auto* s = eng::Scheduler::current()) s->unscheduleGlobal(entry_);
    entry_ = 0;
    runningTable().erase(this);
}

// An entry the director dropped (a reset between tests) counts as idle too.
bool timer::isIdle() const { return entry_ == 0 || !scheduler().isGlobalScheduled(entry_); }

const std::map<const timer*, std::string>& timer::running() { return runningTable(); }

void timer::print_running() {
    eng::Console::print("running timers:");
    for (const auto& [t, place] : runningTable()) {
        eng::Console::printf("%p %s", static_cast<const void*>(t), place.c_str());
        eng::Console::print("----------------------");
    }
}

void testtimer() {
    static timer first, second;
    first.stop();
    second.stop();
    first.start(1, [](float dt) { eng::Console::printf("timer: %g", dt); });
    second.start(2, [](float dt) { eng::Console::printf("timer: %g", dt); });

    // One-shot steps: each entry removes itself on its first call.
    auto once = [](float delay, std::function<void()> fn) {
        auto id = std::make_shared<eng::Scheduler::EntryId>(0);
        *id = scheduler().scheduleGlobal(
            [id, fn = std::move(fn)](float) {
                scheduler().unscheduleGlobal(*id);
                fn();
            },
            delay, false);
    };
    once(2, [] { timer::print_running(); });
    once(10, [] { first.stop(); });
}
