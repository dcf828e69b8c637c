/*
 * Sends statistics, payment, advert and share requests through the native helper's one pay
 * function, whose first text tells the kind. True means only that the request was handed over; the
 * outcome comes through the reply function passed along. Stat and ads use a reply that just
 * prints, while pay and share forward the texts to the caller's callback. The pending mark and
 * query number serve pay, and reset changes both.
 */
#include "sdk/SdkMgr.h"

#include "engine/Console.h"
#include "engine/NativeHelper.h"

namespace {

// A reply may carry fewer texts than are read here; an index past the end gives an empty text.
std::string arg(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? args[i] : std::string();
}

eng::NativeHelper::Reply defaultReply() {
    return [](std::vector<std::string> args) { call_back_fun(arg(args, 0), arg(args, 1)); };
}

// The helper, or null with the developer's line naming the operation.
eng::NativeHelper* helperFor(const char* op) {
    eng::NativeHelper* helper = eng::NativeHelper::current();
    if (!helper) eng::Console::printf("SdkMgr:%s no native helper", op);
    return helper;
}

} // namespace

void call_back_fun(const std::string& a, const std::string& b) {
    eng::Console::print("SdkMgr call_back_fun: " + a + " " + b);
}

SdkMgr& SdkMgr::getInstance() {
    static SdkMgr instance;
    return instance;
}

void SdkMgr::reset() {
    pending_ = false;
    // A reply still under way must stop matching; otherwise it could clear the mark of a later
    // query.
    ++query_;
}

bool SdkMgr::stat(const std::string& event) {
    eng::Console::print("SdkMgr:stat start " + event);
    if (event.empty()) {
        eng::Console::print("SdkMgr:stat without an event");
        return false;
    }
    auto* helper = helperFor("stat");
    if (!helper) return false;
    helper->pay("Stat", event, "", "", "", defaultReply());
    eng::Console::print("SdkMgr:stat end");
    return true;
}

bool SdkMgr::pay(const std::string& request, Callback callback) {
    eng::Console::print("SdkMgr:pay start " + request);
    if (request.empty()) {
        eng::Console::print("SdkMgr:pay without a request");
        return false;
    }
    if (!callback) {
        eng::Console::print("SdkMgr:pay without a callback: " + request);
        return false;
    }
    auto* helper = helperFor("pay");
    if (!helper) return false;
    if (pending_) {
        eng::Console::print("SdkMgr:pay dropped, a query is still pending: " + request);
        return false;
    }
    // Set before the helper is called: if a reply ran inside that call, a mark set afterwards
    // would stay on.
    pending_ = true;
    const unsigned query = ++query_;
    helper->pay("Pay", request, "", "", "",
                [this, query, callback = std::move(callback)](std::vector<std::string> args) {
                    // Example: this query is 1, reset makes query_ 2 and the next pay 3. The late
                    // reply carrying 1 leaves the mark of 3 alone, yet still runs its own
                    // callback.
                    if (query == query_) pending_ = false;
                    callback(args);
                });
    eng::Console::print("SdkMgr:pay end");
    return true;
}

bool SdkMgr::ads(const std::string& text) {
    eng::Console::print("SdkMgr:ads start " + text);
    auto* helper = helperFor("ads");
    if (!helper) return false;
    helper->pay("Ads", text, "", "", "", defaultReply());
    eng::Console::print("SdkMgr:ads end");
    return true;
}

bool SdkMgr::share(Callback callback) {
    eng::Console::print("SdkMgr:share start");
    if (!callback) {
        eng::Console::print("SdkMgr:share without a callback");
        return false;
    }
    auto* helper = helperFor("share");
    if (!helper) return false;
    helper->pay("Share", "", "", "", "",
                [callback = std::move(callback)](std::vector<std::string> args) { callback(args); });
    eng::Console::print("SdkMgr:share end");
    return true;
}
