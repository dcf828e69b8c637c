#pragma once
// A native helper for tests: records every call and replies only when told,
// always through MainQueue so the reply lands at the next drain.
//
// - queueReply(args): the next call without a queued reply gets these args,
//   posted while pay() runs (so still delivered after it returns).
// - replyTo(index, args): answers call `index` (0-based) now, through the
//   queue. Returns false with a console line for an unknown index.
#include "engine/NativeHelper.h"

#include <deque>
#include <string>
#include <vector>

namespace eng {

class FakeNativeHelper : public NativeHelper {
public:
    struct Call {
        std::string kind;
        std::string text;
        std::string a, b, c;
        Reply reply;
        int replies = 0;
    };

    void pay(const std::string& kind, const std::string& text, const std::string& a, const std::string& b,
             const std::string& c, Reply reply) override;

    void queueReply(std::vector<std::string> args);
    bool replyTo(size_t index, std::vector<std::string> args);

    const std::vector<Call>& calls() const { return calls_; }
    size_t callCount() const { return calls_.size(); }

private:
    void post(Call& call, std::vector<std::string> args);

    std::vector<Call> calls_;
    std::deque<std::vector<std::string>> queued_;
};

} // namespace eng
