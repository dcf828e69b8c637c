#include "manager/GuideEvents.h"

namespace {
std::shared_ptr<GuideEventSink>& slot() {
    static std::shared_ptr<GuideEventSink> s = std::make_shared<RecordingGuideEvents>();
    return s;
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
}

std::shared_ptr<RecordingGuideEvents> record() {
    auto r = std::make_shared<RecordingGuideEvents>();
    slot() = r;
    return r;
}

void raise(const std::string& event) {
    auto s = slot();
    s->guideEvent(event);
}

} // namespace GuideEvents
