#pragma once
// The registry of Armature objects, made by class name like the entity
// registry. Ids run 1, 2, 3, ...; destroy_allarmature() starts them at 1
// again.
// - The registry keeps every armature it made alive until it destroys it:
//   the creator gets only the id.
// - The player is the first armature ever made; it stays even after that
//   armature is destroyed.
// - An unknown class name gives a console line and nothing; the id it took
//   stays used.
#include "core/Armature.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ArmatureManager {
public:
    using Factory = std::function<std::shared_ptr<Armature>()>;
    using Registry = std::map<int, std::shared_ptr<Armature>>;

    static ArmatureManager& getInstance();

    static void register_class(const std::string& className, Factory factory);
    static bool has_class(const std::string& className);

    // Empty registry, id counter 0, no player.
    void init();
    std::optional<int> create_armature(const std::string& className, const EntityProps& props = {});
    // Nothing when the id is taken.
    std::optional<int> create_armature_by_id(int id, const std::string& className, const EntityProps& props = {});
    void destroy_armature(int id);
    // Destroys every armature and sets the id counter back to 0.
    void destroy_allarmature();

    const Registry& armatures() const { return armatures_; }
    std::shared_ptr<Armature> get_armature(int id) const;
    const std::shared_ptr<Armature>& get_player() const { return player; }
    int get_armature_id_begin() const { return armature_id_begin; }

private:
    ArmatureManager() = default;
    static std::map<std::string, Factory>& classes();

    Registry armatures_;
    int armature_id_begin = 0;
    std::shared_ptr<Armature> player;
};
