#pragma once
// The device's accelerometer, read through SDL's sensors. While at least one
// user has it on, it is read every interval and each reading is handed to
// the director's event dispatcher. Without a sensor (a desktop) nothing
// arrives.
#include "engine/EventListener.h"

struct _SDL_Sensor;

namespace eng {

class Accelerometer {
public:
    static Accelerometer& getInstance();

    // Counted: it stays on until every user that turned it on turns it off.
    void setEnabled(bool on);
    bool isEnabled() const { return users_ > 0; }
    bool hasSensor() const { return sensor_ != nullptr; }
    // Seconds between readings (0: every frame).
    void setInterval(double seconds) { interval_ = seconds > 0 ? seconds : 0; }
    double getInterval() const { return interval_; }

private:
    void poll();
    void close();

    int users_ = 0;
    double interval_ = 0;
    double sinceLast_ = 0;
    int hook_ = -1;
    bool sensorInit_ = false;
    _SDL_Sensor* sensor_ = nullptr;
};

} // namespace eng
