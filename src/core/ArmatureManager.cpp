#include "core/ArmatureManager.h"

#include "engine/Console.h"

#include <vector>

ArmatureManager& ArmatureManager::getInstance() {
    static ArmatureManager m;
    return m;
}

std::map<std::string, ArmatureManager::Factory>& ArmatureManager::classes() {
    static std::map<std::string, Factory> table;
    return table;
}

void ArmatureManager::register_class(const std::string& className, Factory factory) {
    classes()[className] = std::move(factory);
}

bool ArmatureManager::has_class(const std::string& className) { return classes().count(className) != 0; }

void ArmatureManager::init() {
    armatures_.clear();
    armature_id_begin = 0;
    player.reset();
}

std::optional<int> ArmatureManager::create_armature(const std::string& className, const EntityProps& props) {
    return create_armature_by_id(++armature_id_begin, className, props);
}

std::optional<int> ArmatureManager::create_armature_by_id(int id, const std::string& className,
                                                          const EntityProps& props) {
    if (armatures_.count(id)) return std::nullopt;
    auto it = classes().find(className);
    std::shared_ptr<Armature> a = it != classes().end() && it->second ? it->second() : nullptr;
    if (!a) {
        cclog("ArmatureManager: no armature class %s", className.c_str());
        return std::nullopt;
    }
    if (!player) player = a;
    a->m_id = id;
    a->m_armature_type = className;
    for (const auto& [name, value] : props) a->m_props[name] = value;
    if (auto p = props.find("parent"); p != props.end())
        if (auto* n = std::get_if<eng::NodePtr>(&p->second)) a->set_parent(*n);
    armatures_[id] = a;
    a->on_enter_world();
    return id;
}

void ArmatureManager::destroy_armature(int id) {
    cclog("1:");
    auto it = armatures_.find(id);
    if (it == armatures_.end()) return;
    cclog("2: %d", id);
    std::shared_ptr<Armature> a = it->second;
    a->on_leave_world();
    armatures_.erase(id);
}

void ArmatureManager::destroy_allarmature() {
    std::vector<int> ids;
    for (const auto& [id, a] : armatures_) ids.push_back(id);
    for (int id : ids) destroy_armature(id);
    armature_id_begin = 0;
}

std::shared_ptr<Armature> ArmatureManager::get_armature(int id) const {
    auto it = armatures_.find(id);
    return it == armatures_.end() ? nullptr : it->second;
}
