#pragma once
// Where the tutorial events go: plain texts such as "ow_Menu" handed
// synchronously to the tutorial manager. The slot holds a recorder until the
// tutorial manager puts itself in; tests read the recorder or put their own.
//
// - The sink may call back into the screen registry from inside guideEvent.
// - raise() keeps the sink alive for the call, so a sink may replace itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GuideEventSink {
public:
    virtual ~GuideEventSink() = default;
    virtual void guideEvent(const std::string& event) = 0;
};

// Keeps every event in order; an optional hook runs after each is recorded.
class RecordingGuideEvents : public GuideEventSink {
public:
    void guideEvent(const std::string& event) override;

    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
};

namespace GuideEvents {
std::shared_ptr<GuideEventSink> sink();
// Null puts a fresh recorder back.
void setSink(std::shared_ptr<GuideEventSink> sink);
// Puts a fresh recorder in and hands it out; it goes on hearing every event
// (before the manager does) when the start-up puts the tutorial manager in
// after it, until the next setSink.
std::shared_ptr<RecordingGuideEvents> record();
// The start-up's call: the tutorial manager takes the slot.
void setManager(std::shared_ptr<GuideEventSink> manager);
void raise(const std::string& event);
} // namespace GuideEvents
