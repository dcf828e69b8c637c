#pragma once
// The bar under a gun that shows its heat or its cool-down: the frame
// "uix/frame_xuekuang.png" with the strip "uix/frame_xuetiao.png" inside it
// at (45, 5), filling from the left in the given tint.
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

class GunGauge {
public:
    // Makes both; the caller puts the frame on the battle layer.
    static void build(eng::SpritePtr& frame, eng::ProgressTimerPtr& bar, eng::Color3B tint);
    // The "冷却中..." line under the bar: warm and outlined, so it reads over
    // the dark ground and the HUD band.
    static eng::LabelPtr coolingLabel();
};
