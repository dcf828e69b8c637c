#include "app/KernelDemo.h"

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/EventDispatcher.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LayerColor.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace app {

using namespace eng;

ScenePtr makeKernelDemo() {
    auto scene = Scene::create();
    scene->addChild(LayerGradient::create({30, 34, 28, 255}, {92, 84, 60, 255}), -1);

    // A tile that crosses the canvas and back.
    auto mover = LayerColor::create({200, 160, 60, 255}, 80, 80);
    mover->setPosition(40, 700);
    scene->addChild(mover, 1, "mover");
    mover->runAction(RepeatForever::create(Sequence::create(
        EaseSineInOut(MoveTo::create(1.5f, {520, 700})), EaseSineInOut(MoveTo::create(1.5f, {40, 700})))));

    // Taps leave a fading mark where they land.
    auto touch = EventListenerTouchOneByOne::create();
    std::weak_ptr<Scene> weak = scene;
    touch->onTouchBegan = [weak](Touch* t, Event*) {
        auto s = weak.lock();
        if (!s) return false;
        auto mark = LayerColor::create({230, 60, 40, 255}, 40, 40);
        mark->setPosition(t->getLocation() - Vec2(20, 20));
        s->addChild(mark, 5);
        mark->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene.get());
    return scene;
}

} // namespace app
