#include "manager/Telemetry.h"

namespace {
std::shared_ptr<TelemetrySink>& slot() {
    static std::shared_ptr<TelemetrySink> s = std::make_shared<RecordingTelemetry>();
    return s;
}
} // namespace

namespace Telemetry {

std::shared_ptr<TelemetrySink> sink() { return slot(); }

void setSink(std::shared_ptr<TelemetrySink> s) {
    slot() = s ? std::move(s) : std::make_shared<RecordingTelemetry>();
}

std::shared_ptr<RecordingTelemetry> record() {
    auto r = std::make_shared<RecordingTelemetry>();
    slot() = r;
    return r;
}

void logUI(int uid, int openOrClose) {
    auto s = slot();
    s->logUI(uid, openOrClose);
}

void logPlayer(int event, int value) {
    auto s = slot();
    s->logPlayer(event, value);
}

} // namespace Telemetry
