/*
 * Keeps the current sink and the recorder made by record() in two function-local statics, and
 * passes each log call to the slot's sink first and then to that recorder, unless both are the
 * same object.
 */
#include "manager/Telemetry.h"

namespace {
std::shared_ptr<TelemetrySink>& slot() {
    static std::shared_ptr<TelemetrySink> s = std::make_shared<RecordingTelemetry>();
    return s;
}

// The recorder that record() put in, kept while a front end takes the slot.
std::shared_ptr<RecordingTelemetry>& listener() {
    static std::shared_ptr<RecordingTelemetry> l;
    return l;
}
} // namespace

namespace Telemetry {

std::shared_ptr<TelemetrySink> sink() { return slot(); }

void setSink(std::shared_ptr<TelemetrySink> s) {
    slot() = s ? std::move(s) : std::make_shared<RecordingTelemetry>();
    listener().reset();
}

void setFrontEnd(std::shared_ptr<TelemetrySink> frontEnd) {
    if (!frontEnd) return;
    slot() = std::move(frontEnd);
}

std::shared_ptr<RecordingTelemetry> record() {
    auto r = std::make_shared<RecordingTelemetry>();
    slot() = r;
    listener() = r;
    return r;
}

void logUI(int uid, int openOrClose) {
    // Local copies keep both sinks alive for the whole call, even if a sink's own logUI() replaces
    // the slot through setSink().
    auto s = slot();
    auto l = listener();
    s->logUI(uid, openOrClose);
    if (l && l != s) l->logUI(uid, openOrClose);
}

void logPlayer(int event, int value) {
    auto s = slot();
    auto l = listener();
    s->logPlayer(event, value);
    if (l && l != s) l->logPlayer(event, value);
}

} // namespace Telemetry
