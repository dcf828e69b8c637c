#pragma once
// The phone's native helper, reached by one call. On the desktop there is
// none: current() is null and callers treat the helper as absent.
//
// - pay() sends one request: kind is "Stat", "Pay", "Ads" or "Share", text
//   its argument, a/b/c further texts (the game leaves them empty).
// - reply is called later on the main thread, never inside pay(): a helper
//   posts it through MainQueue. A helper may never reply at all.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class NativeHelper {
public:
    using Reply = std::function<void(std::vector<std::string> args)>;

    virtual ~NativeHelper() = default;
    virtual void pay(const std::string& kind, const std::string& text, const std::string& a,
                     const std::string& b, const std::string& c, Reply reply) = 0;

    // The helper of this run, or null when there is none. Not owned.
    static NativeHelper* current();
    static void setCurrent(NativeHelper* helper);
};

} // namespace eng
