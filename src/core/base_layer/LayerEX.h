#pragma once
// A wrapper of an engine layer. Its switches turn the layer's own touch, key
// and accelerometer listeners on and off; the handlers registered here get
// what those listeners hear.
#include "core/base_layer/NodeEX.h"

#include "engine/BlendFunc.h"
#include "engine/Layer.h"

class LayerEX : public NodeEX {
public:
    static std::shared_ptr<LayerEX> create();
    LayerEX();

    // Multi-touch handlers hear every touch (all at once); others take a
    // touch by answering its beginning, and swallow it when asked to. The
    // priority is not used: layers hear touches in drawing order.
    void registerScriptTouchHandler(eng::Layer::TouchHandler handler, bool isMultiTouches = false,
                                    int priority = 0, bool swallowsTouches = false);
    void unregisterScriptTouchHandler();
    void registerScriptKeypadHandler(eng::Layer::KeyHandler handler);
    void unregisterScriptKeypadHandler();
    void registerScriptAccelerateHandler(eng::Layer::AccelerationHandler handler);
    void unregisterScriptAccelerateHandler();

    void setTouchEnabled(bool on);
    // 0 all at once, 1 one by one.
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

    // On a colour or gradient layer; nothing for a plain one.
    void setBlendFunc(const eng::BlendFunc& f);
    std::optional<eng::BlendFunc> getBlendFunc() const;

protected:
    eng::Layer* layer() const { return dynamic_cast<eng::Layer*>(view.get()); }
};
