#include "app/KernelDemo.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Camera.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/EventDispatcher.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/LabelBMFont.h"
#include "engine/LayerGradient.h"
#include "engine/ModelTable.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

namespace app {

using namespace eng;

namespace {

// Frames of one action of a frame-sheet model table.
AnimationPtr modelAnimation(const std::string& model, const std::string& action, float delay) {
    auto table = ModelTable::load(model);
    if (!table) return nullptr;
    const auto* frames = table->action(action);
    if (!frames) return nullptr;
    std::vector<SpriteFramePtr> list;
    for (int n : *frames)
        if (auto f = table->spriteFrame(n)) list.push_back(f);
    return Animation::create(std::move(list), delay);
}

void addZombies(Scene& scene) {
    // Three kinds walking up the canvas, looping back to the bottom.
    const char* kinds[] = {"zombie1_walk", "zombie2_walk", "zombie4_walk"};
    for (int i = 0; i < 3; ++i) {
        auto walk = modelAnimation("zombie", kinds[i], 0.1f);
        if (!walk) continue;
        auto z = Sprite::create();
        z->setScale(1.6f);
        float x = 150.0f + 170.0f * float(i);
        z->setPosition(x, 160);
        scene.addChild(z, 20);
        z->runAction(RepeatForever::create(Animate::create(walk)));
        z->runAction(RepeatForever::create(Sequence::create(MoveTo::create(7.0f + float(i), {x, 560}),
                                                            Place::create({x, 160}))));
    }
}

void addExplosions(Scene& scene) {
    // A fireball every two seconds at the top of the zombies' road.
    auto boom = modelAnimation("eff_bigboom", "playeffect", 0.07f);
    if (!boom) return;
    auto holder = Node::create();
    scene.addChild(holder, 30);
    auto spawn = CallFunc::create([holder, boom] {
        auto fx = Sprite::create();
        fx->setPosition(320, 620);
        fx->setScale(0.8f);
        holder->addChild(fx);
        fx->runAction(Sequence::create(Animate::create(boom), RemoveSelf::create()));
    });
    holder->runAction(RepeatForever::create(Sequence::create(spawn, DelayTime::create(2.0f))));
}

void addTiltedGround(Scene& scene) {
    // The battle ground, tilted in 3D under an orthographic camera.
    auto layer = Node::create();
    scene.addChild(layer, 0);
    auto ground = Sprite::create("uix/bg2.jpg");
    ground->setPosition(320, 568);
    ground->setRotation3D({-37, 45, 0});
    layer->addChild(ground);
    auto cam = Camera::createOrthographic(640, 1136, -2000, 2000);
    cam->setPosition3D({640, 418, 772});
    cam->lookAt({640 - 1, 418 - 1, 772 - 1}, {0, 1, 0});
    cam->setCameraFlag(CameraFlag::USER1);
    layer->addChild(cam);
    layer->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
}

} // namespace

ScenePtr makeKernelDemo() {
    auto scene = Scene::create();
    // The 3D camera draws first, so only a see-through shade lies above the ground.
    addTiltedGround(*scene);
    scene->addChild(LayerGradient::create({0, 0, 0, 40}, {0, 0, 0, 140}), -1);
    addZombies(*scene);
    addExplosions(*scene);

    auto title = Label::createWithTTF("末日堡垒 · 引擎演示", "宋体", 40);
    title->setTextColor({250, 226, 160, 255});
    title->enableOutline({40, 20, 10, 255}, 3);
    title->setPosition(320, 1060);
    scene->addChild(title, 50);

    auto day = LabelBMFont::create("第 1 天  DAY 1", "uix/fonts/fzy_24.fnt");
    day->setPosition(320, 1000);
    scene->addChild(day, 50);

    auto rain = ParticleSystem::create("Particles/rain.json");
    rain->setPosition(320, 1136);
    scene->addChild(rain, 40);

    // A survivor idling, and attacking on a tap.
    ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/vhld_rw");
    auto hero = Armature::create("vhld_rw");
    hero->setPosition(320, 820);
    hero->setScale(1.4f);
    scene->addChild(hero, 45);
    hero->getAnimation()->play("rw1_1");
    hero->getAnimation()->setMovementEventCallFunc(
        [](Armature* a, MovementEventType type, const std::string& clip) {
            if (type == MovementEventType::COMPLETE && clip == "rw1_2") a->getAnimation()->play("rw1_1");
        });

    // The bomber of the air raid crossing the sky and back, turning at each end.
    auto bomber = Sprite::create("uix/fight_ui/frame_hongzhaji.png");
    bomber->setPosition(-120, 920);
    // The art faces left, the way it flies in battle; mirrored for the way out.
    bomber->setScale(0.6f);
    bomber->setScaleX(-0.6f);
    scene->addChild(bomber, 46, "bomber");
    bomber->runAction(RepeatForever::create(Sequence::create(
        EaseSineInOut(MoveTo::create(3.0f, {760, 920})), CallFunc::create([b = bomber.get()] { b->setScaleX(0.6f); }),
        EaseSineInOut(MoveTo::create(3.0f, {-120, 920})), CallFunc::create([b = bomber.get()] { b->setScaleX(-0.6f); }))));

    // Taps leave a fading mark where they land and make the survivor fire.
    auto touch = EventListenerTouchOneByOne::create();
    std::weak_ptr<Scene> weak = scene;
    std::weak_ptr<Armature> weakHero = hero;
    touch->onTouchBegan = [weak, weakHero](Touch* t, Event*) {
        auto s = weak.lock();
        if (!s) return false;
        // The crater a bomb leaves, as in battle.
        auto mark = Sprite::create("uix/crater.png");
        mark->setPosition(t->getLocation());
        s->addChild(mark, 15);
        mark->runAction(Sequence::create(FadeOut::create(1.5f), RemoveSelf::create()));
        if (auto h = weakHero.lock()) h->getAnimation()->play("rw1_2", -1, 0);
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene.get());
    return scene;
}

} // namespace app
