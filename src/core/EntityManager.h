#pragma once
// The registry of live entities. Ids run 1, 2, 3, ... for the whole run and
// are never reused. An entity stays registered from its creation until the
// registry destroys it, even after its own code made it leave the world.
// - Classes are found by name in a closed factory table: the game registers
//   its entity classes once (the zombie class), tests their own.
// - create_entity of an unknown class name throws; the id it took stays used.
// - The player is the first entity ever created. The registry shares its
//   ownership, so it outlives its own destruction (nothing dangles) and no
//   later entity takes its place; set_player replaces it with any entity,
//   registered or not.
#include "core/Entity.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EntityManager {
public:
    using Factory = std::function<std::shared_ptr<Entity>()>;
    using Registry = std::map<int, std::shared_ptr<Entity>>;

    static EntityManager& getInstance();

    static void register_class(const std::string& className, Factory factory);
    static bool has_class(const std::string& className);

    // Null when the entity could not be made (see create_entity_by_id).
    std::optional<int> create_entity(const std::string& className, const EntityProps& props = {});
    // Nothing when id is taken.
    std::optional<int> create_entity_by_id(int id, const std::string& className, const EntityProps& props = {});
    void destroy_entity(int id);
    // Takes the list of ids first, then destroys each in turn; the id counter
    // and the player stay.
    void destroy_all_entity();

    std::shared_ptr<Entity> get_entity(int id) const;
    const Registry& entities() const { return entities_; }
    void set_player(const std::shared_ptr<Entity>& entity);
    std::shared_ptr<Entity> get_player() const;
    // The last id handed out.
    int get_entity_id_begin() const { return entity_id_begin_; }

    // update() of every registered entity of type "Monster".
    void update();
    // Ids of the registered entities, the player excepted, strictly inside
    // the circle of radius r around (x, y).
    std::vector<int> get_targetid_in_circle(float x, float y, float r) const;

    // Empties the registry and restarts ids at 1 (tests only).
    void resetForTest();

private:
    EntityManager() = default;
    static std::map<std::string, Factory>& classes();

    Registry entities_;
    int entity_id_begin_ = 0;
    std::shared_ptr<Entity> player_;
};
