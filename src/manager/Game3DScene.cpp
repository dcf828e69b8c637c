#include "manager/Game3DScene.h"

#include "core/Camera3DManager.h"
#include "core/LayerManager.h"
#include "engine/Console.h"

namespace {

constexpr auto kMask = static_cast<unsigned short>(eng::CameraFlag::USER1);
constexpr float kGroundX = 320;
constexpr float kGroundY = 568;

// The ground lands on the screen at about its own size: sampled plainly it
// looks the same and costs a GL renderer far less.
void samplePlainly(const eng::SpritePtr& ground) {
    if (ground && ground->getTexture()) ground->getTexture()->setAntiAlias(false);
}

} // namespace

Game3DScene& Game3DScene::getInstance() {
    static Game3DScene instance;
    return instance;
}

eng::SpritePtr Game3DScene::makeGround(const std::string& path) const {
    auto ground = eng::Sprite::create(path);
    samplePlainly(ground);
    ground->setPosition(kGroundX, kGroundY);
    // The tilt that lays the picture flat under the camera's diagonal view.
    ground->setRotation3D({-37, 45, 0});
    return ground;
}

void Game3DScene::init() {
    const auto& model = LayerManager::getInstance().get_layer_model();
    if (!model) {
        eng::Console::print("Game3DScene init: no model layer");
        return;
    }
    if (!Layer) Layer = LayerColorEX::create({255, 255, 255, 0});
    // Made at start-up while the battle canvas is still empty, so it is its
    // first child and draws below everything of a battle. A layer left on an
    // older canvas moves over.
    if (Layer->view->getParent() != model.get()) {
        Layer->view->removeFromParent();
        model->addChild(Layer->view, 0);
    }
    if (!map) {
        map = makeGround("uix/bg1.jpg");
        Layer->addChild(map);
    }
    if (!_camera) {
        _camera = Camera3DManager::getInstance().createOrthographic_Camera3D(640, 1136, -2000, 2000);
        _camera->setCameraFlag(kMask);
        // Screen width, half the height less 150, and far enough back.
        const eng::Vec3 eye{640, 1136.0f / 2 - 150, 772};
        _camera->setPosition3D(eye.x, eye.y, eye.z);
        _camera->lookAt({eye.x - 1, eye.y - 1, eye.z - 1}, {0, 1, 0});
        if (_camera->get_Camera3D()) Layer->addChild(_camera->get_Camera3D());
    }
    Layer->view->setCameraMask(kMask);
}

void Game3DScene::addChild3D(const eng::NodePtr& node, std::optional<int> z) {
    if (!Layer) {
        eng::Console::print("Game3DScene addChild3D: the 3D layer is not built yet");
        return;
    }
    if (!node) {
        eng::Console::print("Game3DScene addChild3D: no node");
        return;
    }
    Layer->addChild(node, z.value_or(0));
    // Again on the whole layer, so the new node is drawn by the 3D camera too.
    Layer->view->setCameraMask(kMask);
}

void Game3DScene::changeMap(const std::string& path, float offsetY) {
    if (!map) {
        map = makeGround(path);
        if (Layer) {
            Layer->addChild(map);
            Layer->view->setCameraMask(kMask);
        }
    } else {
        map->setTexture(path);
        samplePlainly(map);
    }
    map->setPosition(kGroundX, kGroundY + offsetY);
}

eng::NodePtr Game3DScene::get3DLayer() const {
    if (!Layer) {
        eng::Console::print("Game3DScene get3DLayer: the 3D layer is not built yet");
        return nullptr;
    }
    return Layer->view;
}

void Game3DScene::resetForTest() {
    Layer.reset();
    map.reset();
    _camera.reset();
}
