/*
 * Builds a 3D scene on a given root and keeps its parts in one shared instance. test() hands over
 * to run(), which makes the layer first because the backdrop, models and camera hang on it. The
 * frame callback reads the members after run() has returned, so reset() must stop the timer before
 * it lets them go.
 */
#include "app/labelTest.h"

#include "engine/Animate3D.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

#include <cmath>

namespace {

constexpr auto kUser1 = static_cast<unsigned short>(eng::CameraFlag::USER1);
constexpr float kPi = 3.14159265358979f;

} // namespace

labelTest& labelTest::getInstance() {
    static labelTest instance;
    return instance;
}

void labelTest::test(eng::Node* root) { getInstance().run(root); }

void labelTest::run(eng::Node* root) {
    if (!root) {
        eng::Console::print("labelTest: no root to build on");
        return;
    }
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const float w = win.width, h = win.height;

    layer = LayerColorEX::create({255, 255, 255, 255});
    root->addChild(layer->view, 1000);

    auto backdrop = eng::Sprite::create("uix/bg1.png");
    backdrop->setPosition(w / 2, h / 2);
    backdrop->setRotation3D({-37, 45, 0});
    layer->addChild(backdrop);

    model = eng::Sprite3D::create("uix/3D/pt01.c3t");
    model->setScale(2);
    model->setRotation3D({0, 45, 0});
    model->setPosition3D({w / 2, h, 0});
    layer->addChild(model);

    if (!_camera) {
        _camera = Camera3D::createOrthographic(w, h, 1, 2000);
        _camera->setCameraFlag(kUser1);
        if (_camera->get_Camera3D()) layer->addChild(_camera->get_Camera3D());
    }
    _camera->setPosition3D(w / 2, h / 2, h / 2 * std::tan(60 * kPi / 180));
    _camera->setPosition3D(w, h / 2 - 150, 772);
    const eng::Vec3 eye = _camera->getPosition3D();
    // The target is the eye moved by (-1, -1, -1), so the view direction is the same wherever the
    // camera stands: from (w, y, 772) it looks at (w - 1, y - 1, 771).
    _camera->lookAt(eye - eng::Vec3(1, 1, 1), {0, 1, 0});

    hung = eng::Sprite3D::create("uix/3D/boss.c3b");
    hung->setPosition(0, 50);
    // Without the bone the hung model stays off the scene, but the member still holds it, so the
    // frame callback has something to read.
    if (auto bone = model->getAttachNode("Bone001")) bone->addChild(hung);

    frameTimer.stop();
    frames = 0;
    frameTimer.start(0, [this](float) {
        ++frames;
        const eng::Vec3 p = hung->getPosition3D();
        eng::Console::printf("labelTest frame %d: hung model at (%g, %g, %g)", frames, double(p.x),
                             double(p.y), double(p.z));
    });

    // The model's own animation, 0 to 14 s, at half speed, for ever.
    if (auto turn = eng::Animate3D::create("uix/3D/pt01.c3t", 0, 14)) {
        // At speed 0.5 one pass over the 14 s takes 28 s.
        turn->setSpeed(0.5f);
        model->runAction(eng::RepeatForever::create(turn));
    }

    layer->view->setCameraMask(kUser1);
}

void labelTest::reset() {
    frameTimer.stop();
    frames = 0;
    if (layer && layer->view) layer->view->removeFromParent();
    layer.reset();
    model.reset();
    hung.reset();
    _camera.reset();
}
