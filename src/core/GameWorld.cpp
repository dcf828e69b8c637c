#include "core/GameWorld.h"

#include "core/Camera3DManager.h"
#include "core/Effect.h"
#include "core/Model.h"
#include "utils/KeypadMainLayer.h"

GameWorld& GameWorld::getInstance() {
    static GameWorld w;
    return w;
}

void GameWorld::load() {
    if (loaded_) return;
    loaded_ = true;
    // The 3D camera wrapper loads with the core, before the back-key layer.
    Camera3DManager::getInstance().init();
    keypad_ = &KeypadMainLayer::getInstance();
    keypad_->init();
}

std::optional<int> GameWorld::create_entity(const std::string& className, const EntityProps& props) {
    return EntityManager::getInstance().create_entity(className, props);
}

const EntityManager::Registry& GameWorld::entities() const { return EntityManager::getInstance().entities(); }

void GameWorld::destroy_allentity() { EntityManager::getInstance().destroy_all_entity(); }

void GameWorld::destroy_entity(int id) { EntityManager::getInstance().destroy_entity(id); }

std::shared_ptr<Model> GameWorld::model(const std::string& name) const { return std::make_shared<Model>(name); }

std::shared_ptr<Effect> GameWorld::effect(const std::string& name) const { return Effect::create(name); }

std::shared_ptr<Entity> GameWorld::player() const { return EntityManager::getInstance().get_player(); }

std::shared_ptr<Entity> GameWorld::player(const std::shared_ptr<Entity>& entity) {
    EntityManager::getInstance().set_player(entity);
    return player();
}

void GameWorld::resetForTest() {
    loaded_ = false;
    keypad_ = nullptr;
}
