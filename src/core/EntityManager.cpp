/*
 * Builds entities from factories looked up by class name, keeps them in a map by id and runs their
 * world hooks. create_entity draws the next id and leaves the building, registering and entering
 * to create_entity_by_id. The factories sit in a static table outside the instance, so
 * resetForTest leaves them registered.
 */
#include "core/EntityManager.h"

#include <stdexcept>

EntityManager& EntityManager::getInstance() {
    static EntityManager m;
    return m;
}

std::map<std::string, EntityManager::Factory>& EntityManager::classes() {
    static std::map<std::string, Factory> table;
    return table;
}

void EntityManager::register_class(const std::string& className, Factory factory) {
    // Registering a name again replaces its factory; entities already made are not touched.
    classes()[className] = std::move(factory);
}

bool EntityManager::has_class(const std::string& className) { return classes().count(className) != 0; }

std::optional<int> EntityManager::create_entity(const std::string& className, const EntityProps& props) {
    // The id is taken before anything can fail, so it is never handed out twice.
    int id = ++entity_id_begin_;
    return create_entity_by_id(id, className, props);
}

std::optional<int> EntityManager::create_entity_by_id(int id, const std::string& className,
                                                      const EntityProps& props) {
    // Checked before the class lookup, so a taken id gives nullopt even when the class name is
    // unknown.
    if (entities_.count(id)) return std::nullopt;
    auto it = classes().find(className);
    if (it == classes().end() || !it->second) throw std::runtime_error("no entity class " + className);
    std::shared_ptr<Entity> e = it->second();
    if (!e) throw std::runtime_error("entity class " + className + " made nothing");
    // Set before on_enter_world, so the first entity's hook can already find a player.
    if (!player_) player_ = e;
    e->m_id = id;
    e->m_entity_type = className;
    for (const auto& [name, value] : props) e->m_props[name] = value;
    // "model" and "parent" also act on the entity itself, but only when the value holds the
    // expected type; otherwise it just stays in m_props.
    if (auto m = props.find("model"); m != props.end())
        if (auto* s = std::get_if<std::string>(&m->second)) e->model = *s;
    if (auto p = props.find("parent"); p != props.end())
        if (auto* n = std::get_if<eng::NodePtr>(&p->second)) e->set_parent(*n);
    // Registered before the hook runs, so on_enter_world can find its own entity through
    // get_entity(id).
    entities_[id] = e;
    e->on_enter_world();
    return id;
}

void EntityManager::destroy_entity(int id) {
    auto it = entities_.find(id);
    if (it == entities_.end()) return;
    // Keep the entity alive through its hook, then drop it from the registry.
    std::shared_ptr<Entity> e = it->second;
    e->on_leave_world();
    // Erased by id, not by iterator: the hook may have removed this entry already, and erasing a
    // missing id does nothing.
    entities_.erase(id);
}

void EntityManager::destroy_all_entity() {
    std::vector<int> ids;
    ids.reserve(entities_.size());
    for (const auto& [id, e] : entities_) ids.push_back(id);
    for (int id : ids) destroy_entity(id);
}

std::shared_ptr<Entity> EntityManager::get_entity(int id) const {
    auto it = entities_.find(id);
    return it == entities_.end() ? nullptr : it->second;
}

void EntityManager::set_player(const std::shared_ptr<Entity>& entity) { player_ = entity; }

std::shared_ptr<Entity> EntityManager::get_player() const { return player_; }

void EntityManager::update() {
    // A copy: an update may destroy entities.
    Registry snapshot = entities_;
    for (const auto& [id, e] : snapshot)
        if (e->get_entity_type() == "Monster") e->update();
}

std::vector<int> EntityManager::get_targetid_in_circle(float x, float y, float r) const {
    std::vector<int> out;
    for (const auto& [id, e] : entities_) {
        if (e == player_) continue;
        const auto& p = e->m_position;
        float dx = p.x - x, dy = p.y - y;
        // Comparing squares avoids a root. With r = 5, an offset of (3, 4) gives 25 < 25, so a
        // point on the rim is left out.
        if (dx * dx + dy * dy < r * r) out.push_back(id);
    }
    return out;
}

void EntityManager::resetForTest() {
    entities_.clear();
    entity_id_begin_ = 0;
    player_.reset();
}
