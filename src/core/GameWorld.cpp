/*
 * Passes calls on to the singletons that hold the entities, armatures, cameras, settings and
 * clock. The facade itself keeps just the loaded flag and the back-key layer pointer, so code that
 * reaches a manager directly sees the same state as code that comes through here. load() brings
 * the managers up at start-up, and until it has run the back-key layer pointer is null. Models and
 * effects are made on request and handed to the caller; the facade keeps no reference to them.
 */
#include "core/GameWorld.h"

#include "core/Camera3DManager.h"
#include "core/CameraManager.h"
#include "core/Effect.h"
#include "core/GameListener.h"
#include "core/GameManager.h"
#include "core/MapManager.h"
#include "core/Model.h"
#include "core/States.h"
#include "utils/KeypadMainLayer.h"

GameWorld& GameWorld::getInstance() {
    static GameWorld w;
    return w;
}

void GameWorld::load() {
    if (loaded_) return;
    // Set before the managers start, so a load() reached from one of their init calls returns at
    // once instead of starting everything again.
    loaded_ = true;
    States::getInstance().init();
    ArmatureManager::getInstance().init();
    CameraManager::getInstance().init();
    // The 3D camera wrapper loads with the core, before the back-key layer.
    Camera3DManager::getInstance().init();
    GameListener::getInstance().init();
    GameManager::getInstance().init();
    keypad_ = &KeypadMainLayer::getInstance();
    keypad_->init();
}

std::optional<int> GameWorld::create_entity(const std::string& className, const EntityProps& props) {
    return EntityManager::getInstance().create_entity(className, props);
}

const EntityManager::Registry& GameWorld::entities() const { return EntityManager::getInstance().entities(); }

void GameWorld::destroy_allentity() { EntityManager::getInstance().destroy_all_entity(); }

void GameWorld::destroy_entity(int id) { EntityManager::getInstance().destroy_entity(id); }

// Two calls with one name give two models, each with its own sprite; only the built animations
// behind them can be shared.
std::shared_ptr<Model> GameWorld::model(const std::string& name) const { return std::make_shared<Model>(name); }

std::shared_ptr<Effect> GameWorld::effect(const std::string& name) const { return Effect::create(name); }

std::shared_ptr<Entity> GameWorld::player() const { return EntityManager::getInstance().get_player(); }

std::shared_ptr<Entity> GameWorld::player(const std::shared_ptr<Entity>& entity) {
    // A null entity is passed on too, unlike in camera(), where null means "just read".
    EntityManager::getInstance().set_player(entity);
    return player();
}

double GameWorld::game_time() const { return States::getInstance().game_time; }

std::optional<int> GameWorld::create_armature(const std::string& className, const EntityProps& props) {
    return ArmatureManager::getInstance().create_armature(className, props);
}

void GameWorld::destroy_armature(int id) { ArmatureManager::getInstance().destroy_armature(id); }

void GameWorld::destroy_allarmature() { ArmatureManager::getInstance().destroy_allarmature(); }

const ArmatureManager::Registry& GameWorld::armatures() const { return ArmatureManager::getInstance().armatures(); }

std::shared_ptr<Camera> GameWorld::create_camera() const { return CameraManager::getInstance().create_camera(); }

std::shared_ptr<Camera> GameWorld::camera() const { return CameraManager::getInstance().get_current_camera(); }

std::shared_ptr<Camera> GameWorld::camera(const std::shared_ptr<Camera>& camera) {
    if (camera) CameraManager::getInstance().set_current_camera(camera);
    return this->camera();
}

GameManager& GameWorld::game_manager() const { return GameManager::getInstance(); }

GameListener& GameWorld::game_listener() const { return GameListener::getInstance(); }

MapManager& GameWorld::game_gamemap() const { return MapManager::getInstance(); }

void GameWorld::resetForTest() {
    States::getInstance().resetForTest();
    ArmatureManager::getInstance().init();
    CameraManager::getInstance().init();
    GameListener::getInstance().init();
    // Clearing the flag lets the next load() run in full. No call here goes to the entity manager,
    // the 3D cameras or the settings flags.
    loaded_ = false;
    keypad_ = nullptr;
}
