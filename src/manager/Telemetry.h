#pragma once
// Where screen visits and player events go on their way to the log server.
// The slot holds a recorder until the telemetry front end puts itself in.
//
// - logUI(uid, 1) on a screen's open, logUI(uid, 2) on its close.
// - logPlayer(event, value) for numbered player events.
#include <memory>
#include <vector>

class TelemetrySink {
public:
    virtual ~TelemetrySink() = default;
    virtual void logUI(int uid, int openOrClose) = 0;
    virtual void logPlayer(int event, int value) = 0;
};

class RecordingTelemetry : public TelemetrySink {
public:
    struct Record {
        enum Kind { UI, Player } kind;
        int a;
        int b;
        bool operator==(const Record&) const = default;
    };

    void logUI(int uid, int openOrClose) override { records.push_back({Record::UI, uid, openOrClose}); }
    void logPlayer(int event, int value) override { records.push_back({Record::Player, event, value}); }

    std::vector<Record> records;
};

namespace Telemetry {
std::shared_ptr<TelemetrySink> sink();
// Null puts a fresh recorder back.
void setSink(std::shared_ptr<TelemetrySink> sink);
// A fresh recorder in the slot; it goes on hearing every record when the
// start-up puts the front end in after it, until the next setSink.
std::shared_ptr<RecordingTelemetry> record();
// The start-up's call: the game's front end takes the slot.
void setFrontEnd(std::shared_ptr<TelemetrySink> frontEnd);
void logUI(int uid, int openOrClose);
void logPlayer(int event, int value);
} // namespace Telemetry
