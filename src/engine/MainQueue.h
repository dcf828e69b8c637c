#pragma once
// Work handed to the main loop: anything posted runs at the next drain(),
// which the director calls once per frame. Main thread only.
#include <cstddef>
#include <functional>

namespace eng {

class MainQueue {
public:
    static void post(std::function<void()> fn);
    // Runs what was posted before this call, in order, each under
    // Console::guarded. Work posted while draining waits for the next drain.
    static void drain();
    static size_t size();
    // Drops everything still waiting (tests, shutdown).
    static void clear();
};

} // namespace eng
