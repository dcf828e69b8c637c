#pragma once
// The world facade: entities by class name, models by model name, and the
// back-key layer. Every call forwards to the registry or the factories.
#include "core/EntityManager.h"

#include <memory>
#include <optional>
#include <string>

class KeypadMainLayer;
class Model;
class Effect;

class GameWorld {
public:
    static GameWorld& getInstance();

    // Start-up load: makes the back-key layer (listening, attached to
    // nothing). A second call does nothing.
    void load();
    bool isLoaded() const { return loaded_; }

    std::optional<int> create_entity(const std::string& className, const EntityProps& props = {});
    const EntityManager::Registry& entities() const;
    void destroy_allentity();
    void destroy_entity(int id);

    // A new model of that model name.
    std::shared_ptr<Model> model(const std::string& name) const;
    // A new effect of that model name.
    std::shared_ptr<Effect> effect(const std::string& name) const;

    std::shared_ptr<Entity> player() const;
    std::shared_ptr<Entity> player(const std::shared_ptr<Entity>& entity);
    // The idle world time, which never moves.
    double game_time() const { return 0.0; }

    KeypadMainLayer* game_KeypadMainLayer() const { return keypad_; }

    void resetForTest();

private:
    GameWorld() = default;
    bool loaded_ = false;
    KeypadMainLayer* keypad_ = nullptr;
};
