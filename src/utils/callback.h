#pragma once
// A one-shot delayed call on the director's scheduler, not bound to a node:
// the sibling of the repeating timer.
//
// - start(delay, fn): fn is called once, `delay` seconds later, with the
//   seconds that passed. Only an idle callback can be started: start on a
//   waiting one, or without fn, is the caller's mistake and throws
//   std::logic_error, leaving the waiting call as it was.
// - The callback is idle again (and out of the running list) before fn runs,
//   so fn may start it again.
// - cancel(): the call never comes; on an idle callback it does nothing.
// - Destroying a waiting callback cancels it.
#include <functional>
#include <map>
#include <source_location>
#include <string>

class callback {
public:
    using Fn = std::function<void(float elapsed)>;

    callback() = default;
    ~callback();
    callback(const callback&) = delete;
    callback& operator=(const callback&) = delete;

    void start(float delay, Fn fn, std::source_location where = std::source_location::current());
    void cancel();
    bool isIdle() const;

    // Waiting callbacks and where each was started, for developers.
    static const std::map<const callback*, std::string>& running();
    static void print_running();

private:
    unsigned long long scheduler_id = 0;
};

// A developer routine nothing calls: callbacks of 1, 2, 4 and 3 seconds that
// print their elapsed seconds; the 2-second one lists the waiting callbacks,
// the 3-second one cancels the 4-second one and lists them again.
void testcallback();
