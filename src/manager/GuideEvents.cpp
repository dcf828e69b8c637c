/*
 * Routes tutorial events to one current sink, with an optional recorder listening beside it. Both
 * live in function-local statics, so they are created on first use and the slot starts with a
 * recorder.
 */
#include "manager/GuideEvents.h"

namespace {
std::shared_ptr<GuideEventSink>& slot() {
    static std::shared_ptr<GuideEventSink> s = std::make_shared<RecordingGuideEvents>();
    return s;
}

// The recorder that record() put in, kept while the manager takes the slot.
std::shared_ptr<RecordingGuideEvents>& listener() {
    static std::shared_ptr<RecordingGuideEvents> l;
    return l;
}
} // namespace

void RecordingGuideEvents::guideEvent(const std::string& event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
}

namespace GuideEvents {

std::shared_ptr<GuideEventSink> sink() { return slot(); }

void setSink(std::shared_ptr<GuideEventSink> s) {
    slot() = s ? std::move(s) : std::make_shared<RecordingGuideEvents>();
    // Drops the listener, unlike setManager, which leaves it hearing events.
    listener().reset();
}

void setManager(std::shared_ptr<GuideEventSink> manager) {
    if (!manager) return;
    slot() = std::move(manager);
}

std::shared_ptr<RecordingGuideEvents> record() {
    auto r = std::make_shared<RecordingGuideEvents>();
    slot() = r;
    listener() = r;
    return r;
}

void raise(const std::string& event) {
    auto s = slot();
    auto l = listener();
    // After record() both pointers name the same recorder; the comparison keeps each event from
    // being stored twice.
    if (l && l != s) l->guideEvent(event);
    s->guideEvent(event);
}

} // namespace GuideEvents
