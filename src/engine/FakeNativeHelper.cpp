/*
 * Records each payment call and posts replies to MainQueue, either from a waiting list filled
 * beforehand or on demand by call index.
 */
#include "engine/FakeNativeHelper.h"

#include "engine/Console.h"
#include "engine/MainQueue.h"

namespace eng {

void FakeNativeHelper::pay(const std::string& kind, const std::string& text, const std::string& a,
                           const std::string& b, const std::string& c, Reply reply) {
    calls_.push_back({kind, text, a, b, c, std::move(reply), 0});
    // Queued replies are used first in, first out, one per call; without one, the call waits for
    // replyTo.
    if (!queued_.empty()) {
        auto args = std::move(queued_.front());
        queued_.pop_front();
        post(calls_.back(), std::move(args));
    }
}

void FakeNativeHelper::queueReply(std::vector<std::string> args) { queued_.push_back(std::move(args)); }

bool FakeNativeHelper::replyTo(size_t index, std::vector<std::string> args) {
    if (index >= calls_.size()) {
        Console::printf("native helper: no call %zu to reply to (%zu made)", index, calls_.size());
        return false;
    }
    post(calls_[index], std::move(args));
    return true;
}

void FakeNativeHelper::post(Call& call, std::vector<std::string> args) {
    // Counts replies posted, not delivered, and counts even when the call carries no callback.
    ++call.replies;
    if (!call.reply) return;
    // The reply is copied so it outlives this helper and the call list.
    MainQueue::post([reply = call.reply, args = std::move(args)]() mutable { reply(std::move(args)); });
}

} // namespace eng
