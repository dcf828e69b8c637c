#pragma once
// The only road from the game to the phone's native helper
// (eng::NativeHelper::current()). Each operation sends one request of a fixed
// kind; replies come back later through the main loop, as text arguments.
//
// - Without a native helper (desktop) every operation returns false and
//   sends nothing; so do absent arguments (empty text or callback).
// - pay: one query at a time. While one is pending a further pay is dropped:
//   it sends nothing, prints a line and returns false. The pending mark is
//   cleared when the reply arrives, before the caller's callback runs, so
//   the callback may send the next query itself. A helper that never replies
//   leaves the mark set for the rest of the run.
// - stat, ads and share never touch the pending mark.
#include <functional>
#include <string>
#include <vector>

class SdkMgr {
public:
    using Callback = std::function<void(const std::vector<std::string>& args)>;

    static SdkMgr& getInstance();

    bool stat(const std::string& event);
    bool pay(const std::string& request, Callback callback);
    bool ads(const std::string& text);
    bool share(Callback callback);

    bool isPending() const { return pending_; }
    // Forgets a pending query (tests, a new native helper); a late reply to
    // it no longer touches the mark.
    void reset();

private:
    SdkMgr() = default;

    bool pending_ = false;
    // Tells a reply to the current query from a late one to a forgotten query.
    unsigned query_ = 0;
};

// The default reply of "Stat" and "Ads": one console line with the first two texts.
void call_back_fun(const std::string& a, const std::string& b);
