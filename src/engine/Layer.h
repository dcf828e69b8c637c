#pragma once
// A node the size of the design canvas, placed by its bottom left. A layer
// can take touches, keys and accelerometer readings through listeners of its
// own, each on while its switch is on and handed to the handler set for it.
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include <functional>
#include <vector>

namespace eng {

class Layer : public Node {
public:
    // All at once: the layer hears every touch and never keeps one from the
    // layers beneath. One by one: its handler's answer to a beginning takes
    // the touch, and a swallowing layer keeps a taken touch to itself.
    enum class TouchMode { ALL_AT_ONCE = 0, ONE_BY_ONE = 1 };
    // Gets the phase and the touches of it; the answer counts at a
    // beginning in the one-by-one mode only.
    using TouchHandler = std::function<bool(TouchPhase, const std::vector<Touch*>&)>;
    using KeyHandler = std::function<void(int keyCode, bool pressed)>;
    using AccelerationHandler = std::function<void(const Acceleration&)>;

    static std::shared_ptr<Layer> create();
    Layer();
    ~Layer() override;

    void setTouchHandler(TouchHandler h) { touchHandler_ = std::move(h); }
    void setKeyHandler(KeyHandler h) { keyHandler_ = std::move(h); }
    void setAccelerationHandler(AccelerationHandler h) { accelerationHandler_ = std::move(h); }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return swallows_; }
    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyListener_ != nullptr; }
    void setAccelerometerEnabled(bool on);
    bool isAccelerometerEnabled() const { return accelerationListener_ != nullptr; }
    void setAccelerometerInterval(double seconds);
    // The layer's listeners move to the new dispatcher.
    void setEventDispatcher(EventDispatcher* d) override;

private:
    void makeTouchListener();
    void drop(std::shared_ptr<EventListener>& l);

    TouchHandler touchHandler_;
    KeyHandler keyHandler_;
    AccelerationHandler accelerationHandler_;
    TouchMode touchMode_ = TouchMode::ALL_AT_ONCE;
    bool swallows_ = true;
    std::shared_ptr<EventListener> touchListener_, keyListener_, accelerationListener_;
};

using LayerPtr = std::shared_ptr<Layer>;

} // namespace eng
