#pragma once
// A wrapper of an engine colour layer (the 3D battle layer's holder).
#include "core/base_layer/LayerEX.h"

#include "engine/LayerColor.h"

class LayerColorEX : public LayerEX {
public:
    static std::shared_ptr<LayerColorEX> create();
    static std::shared_ptr<LayerColorEX> create(eng::Color4B color);
    static std::shared_ptr<LayerColorEX> create(eng::Color4B color, float width, float height);
    LayerColorEX();

    void changeWidthAndHeight(float w, float h);
    void changeWidth(float w);
    void changeHeight(float h);
};
