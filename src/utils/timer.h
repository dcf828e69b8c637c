#pragma once
// A repeating entry of the director's scheduler that is not bound to a node,
// so it keeps firing while screens come and go.
//
// - start(interval, fn): fn is called every `interval` seconds (0: every
//   frame) with the seconds since its previous call, never less than the
//   interval. Only an idle timer can be started: start on a running timer,
//   or without fn, is the caller's mistake and throws std::logic_error,
//   leaving the running schedule as it was. Callers test isIdle() or stop()
//   first.
// - stop(): ends the schedule; on an idle timer it does nothing.
// - A stopped timer can be started again with another interval and fn.
// - Destroying a running timer stops it.
#include <functional>
#include <map>
#include <source_location>
#include <string>

class timer {
public:
    using Fn = std::function<void(float elapsed)>;

    timer() = default;
    ~timer();
    timer(const timer&) = delete;
    timer& operator=(const timer&) = delete;

    void start(float interval, Fn fn, std::source_location where = std::source_location::current());
    void stop();
    bool isIdle() const;

    // Running timers and where each was started, for developers.
    static const std::map<const timer*, std::string>& running();
    static void print_running();

private:
    unsigned long long entry_ = 0;
};

// A developer routine nothing calls: timers of 1 s and 2 s that print their
// elapsed seconds; the running timers are printed after 2 s and the first
// timer is stopped after 10 s.
void testtimer();
