/*
 * Turns sensor readings into acceleration events. The first user to switch on opens the first
 * accelerometer SDL lists and hooks poll into the director's frames; the last to switch off
 * removes the hook and closes the sensor. In between, poll adds up frame time and dispatches one
 * reading whenever the interval has passed.
 */
#include "engine/Accelerometer.h"

#include "engine/Console.h"
#include "engine/Director.h"

#include <SDL.h>

namespace eng {

Accelerometer& Accelerometer::getInstance() {
    static Accelerometer a;
    return a;
}

void Accelerometer::setEnabled(bool on) {
    if (on) {
        // A user counts even when no sensor opens, so the search runs again only after the count
        // has gone back to 0.
        if (users_++ > 0) return;
        if (!sensorInit_) sensorInit_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        if (sensorInit_) {
            for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
                if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
        }
        if (!sensor_) {
            Console::print("no accelerometer: no acceleration events");
            return;
        }
        sinceLast_ = 0;
        hook_ = Director::getInstance().addFrameHook([this] { poll(); });
        return;
    }
    // An off without a matching on is ignored, which keeps the count from going negative.
    if (users_ == 0 || --users_ > 0) return;
    close();
}

void Accelerometer::close() {
    if (hook_ >= 0) Director::getInstance().removeFrameHook(hook_);
    hook_ = -1;
    if (sensor_) SDL_SensorClose(sensor_);
    sensor_ = nullptr;
}

void Accelerometer::poll() {
    if (!sensor_) return;
    sinceLast_ += Director::getInstance().getAnimationInterval();
    // The small margin absorbs rounding in the summed frame times. With frames of 1/48 s and an
    // interval of 0.05 s, every third frame reads (0.0625 s).
    if (sinceLast_ + 1e-9 < interval_) return;
    sinceLast_ = 0;
    SDL_SensorUpdate();
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, data, 3) != 0) return;
    Acceleration a;
    // SDL reports m/s²; the division turns that into multiples of gravity.
    a.x = data[0] / SDL_STANDARD_GRAVITY;
    a.y = data[1] / SDL_STANDARD_GRAVITY;
    a.z = data[2] / SDL_STANDARD_GRAVITY;
    a.timestamp = Director::getInstance().getTotalTime();
    Director::getInstance().getEventDispatcher().dispatchAcceleration(a);
}

} // namespace eng
