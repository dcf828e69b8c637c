#pragma once
// The telemetry front end: turns a screen's telemetry id or a player event
// number into its log id (data_logUIConfigs, data_logPlayerConfigs) and files
// it with LogServerManager::addLog. The start-up puts it in as the
// Telemetry sink.
//
// - logUI(uid, kind): kind 1 files the screen's `logID_o` with the value 1,
//   any other kind its `logID_c` with the value 1.
// - logPlayer(event, value): files the event's `logID_o` with the value.
// - A screen or event without a row, or a row whose log id is empty, is
//   dropped after a console line; the caller is never told.
#include "manager/Telemetry.h"

#include <memory>

class LogManager : public TelemetrySink {
public:
    static LogManager& getInstance();
    // The same object, for the Telemetry slot.
    static std::shared_ptr<TelemetrySink> sink();

    // Nothing to set up; nothing calls it.
    void init() {}

    void logUI(int uid, int kind) override;
    void logPlayer(int event, int value) override;

private:
    LogManager() = default;
};
