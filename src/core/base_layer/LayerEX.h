#pragma once
// A wrapper of an engine layer. The engine's layers take touches and keys
// through listeners, not through switches of their own, so the switches
// below are kept by the wrapper for code that asks for them.
#include "core/base_layer/NodeEX.h"

#include "engine/Layer.h"

class LayerEX : public NodeEX {
public:
    static std::shared_ptr<LayerEX> create();
    LayerEX();

    void setTouchEnabled(bool on);
    void setTouchMode(int mode);
    void setSwallowsTouches(bool on);
    void setKeyboardEnabled(bool on);
    void setAccelerometerEnabled(bool on);
    void setAccelerometerInterval(double seconds);

    // False without a view.
    bool isTouchEnabled() const;
    int getTouchMode() const;
    bool isSwallowsTouches() const;
    bool isKeyboardEnabled() const;
    bool isAccelerometerEnabled() const;

private:
    bool touchEnabled_ = false;
    int touchMode_ = 0;
    bool swallowsTouches_ = true;
    bool keyboardEnabled_ = false;
    bool accelerometerEnabled_ = false;
    double accelerometerInterval_ = 0;
};
