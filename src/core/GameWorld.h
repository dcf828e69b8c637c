#pragma once
// The world facade: entities by class name, models by model name, and the
// back-key layer. Every call forwards to the registry or the factories.
// It also carries the idle framework the game loads but never drives: the
// stored settings flags, the event bus, the tile map, the armature registry,
// the 2D follow camera and the world clock.
#include "core/Armature.h"
#include "core/ArmatureManager.h"
#include "core/EntityManager.h"

#include <memory>
#include <optional>
#include <string>

class Camera;
class GameListener;
class GameManager;
class KeypadMainLayer;
class MapManager;
class Model;
class Effect;

class GameWorld {
public:
    // The class that armatures made through create_armature derive from.
    using Armature = ::Armature;

    static GameWorld& getInstance();

    // Start-up load, in order: the world clock tick, the armature registry,
    // the follow camera holder, the 3D camera registry, the event bus, the
    // stored settings flags and the back-key layer (listening, attached to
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
    double game_time() const;

    std::optional<int> create_armature(const std::string& className, const EntityProps& props = {});
    void destroy_armature(int id);
    void destroy_allarmature();
    const ArmatureManager::Registry& armatures() const;

    // A new follow camera, not made current.
    std::shared_ptr<Camera> create_camera() const;
    // The current follow camera (null: none).
    std::shared_ptr<Camera> camera() const;
    // Makes the camera current when one is given; returns the current camera.
    std::shared_ptr<Camera> camera(const std::shared_ptr<Camera>& camera);

    GameManager& game_manager() const;
    GameListener& game_listener() const;
    MapManager& game_gamemap() const;

    KeypadMainLayer* game_KeypadMainLayer() const { return keypad_; }

    void resetForTest();

private:
    GameWorld() = default;
    bool loaded_ = false;
    KeypadMainLayer* keypad_ = nullptr;
};
