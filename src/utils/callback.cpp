/*
 * Runs a function once after a delay through an entry on the director's global scheduler. start
 * stores the entry's id and records the calling place in a table shared by all callbacks; cancel
 * undoes both, whether called by the user, by the destructor or by the entry itself when it fires.
 * The table is keyed by the object's address, which is why a callback cannot be copied.
 */
#include "utils/callback.h"

#include "engine/Console.h"
#include "engine/Director.h"

#include <stdexcept>

namespace {

std::map<const callback*, std::string>& runningTable() {
    static std::map<const callback*, std::string> table;
    return table;
}

eng::Scheduler& scheduler() { return eng::Director::getInstance().getScheduler(); }

} // namespace

callback::~callback() { cancel(); }

void callback::start(float delay, Fn fn, std::source_location where) {
    const std::string place = std::string(where.file_name()) + ":" + std::to_string(where.line());
    // Both checks come before anything is scheduled or recorded, so a refused start leaves the
    // earlier entry and its recorded place intact.
    if (!isIdle())
        throw std::logic_error("callback:start on a waiting callback refused (started at " + runningTable()[this] +
                               ", again at " + place + ")");
    if (!fn) throw std::logic_error("callback:start without a function refused at " + place);
    scheduler_id = scheduler().scheduleGlobal(
        [this, fn = std::move(fn)](float elapsed) {
            // Keep fn alive past the unscheduling, which drops this closure.
            Fn call = fn;
            // Cancelling first makes the entry one-shot and the callback idle. From here on only
            // locals are used, so fn may even destroy this callback.
            cancel();
            call(elapsed);
        },
        delay, false);
    runningTable()[this] = place;
}

void callback::cancel() {
    if (scheduler_id == 0) return;
    // Without a current scheduler there is nothing to unschedule, but the id and the table entry
    // are still cleared.
    if (auto* s = eng::Scheduler::current()) s->unscheduleGlobal(scheduler_id);
    scheduler_id = 0;
    runningTable().erase(this);
}

// An entry the director dropped (a reset between tests) counts as idle too.
bool callback::isIdle() const { return scheduler_id == 0 || !scheduler().isGlobalScheduled(scheduler_id); }

const std::map<const callback*, std::string>& callback::running() { return runningTable(); }

void callback::print_running() {
    eng::Console::print("running callbacks:");
    for (const auto& [c, place] : runningTable()) {
        eng::Console::printf("%p %s", static_cast<const void*>(c), place.c_str());
        eng::Console::print("----------------------");
    }
}

void testcallback() {
    static callback c1, c2, c3, c4;
    // The callbacks are static, so a second run could find them still waiting, and start would
    // throw.
    for (auto* c : {&c1, &c2, &c3, &c4}) c->cancel();
    auto say = [](float dt) { eng::Console::printf("time: %g", dt); };
    c1.start(1, say);
    c2.start(2, [say](float dt) {
        say(dt);
        callback::print_running();
    });
    c4.start(4, say);
    c3.start(3, [say](float dt) {
        say(dt);
        // At 3 seconds c4 is still waiting; c3 left the table before this function ran, so the
        // list shows neither.
        c4.cancel();
        callback::print_running();
    });
    for (auto* c : {&c1, &c2, &c4, &c3}) eng::Console::printf("callback entry %p", static_cast<const void*>(c));
}
