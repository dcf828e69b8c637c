#include "entity/GunGauge.h"

void GunGauge::build(eng::SpritePtr& frame, eng::ProgressTimerPtr& bar, eng::Color3B tint) {
    frame = eng::Sprite::create("uix/frame_xuekuang.png");
    bar = eng::ProgressTimer::create(eng::Sprite::create("uix/frame_xuetiao.png"));
    bar->setType(eng::ProgressTimer::Type::BAR);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0, 0});
    bar->setPosition(45, 5);
    bar->setColor(tint);
    bar->setPercentage(0);
    frame->addChild(bar);
}

eng::LabelPtr GunGauge::coolingLabel() {
    auto label = eng::Label::createWithTTF("冷却中...", "宋体", 20);
    label->setTextColor({255, 214, 90, 255});
    label->enableOutline({0, 0, 0, 255}, 2);
    return label;
}
