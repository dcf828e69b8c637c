#pragma once
// Start-up loading of the "loading" state and the resource clean-up that
// the dormant game tick would run.
#include <map>
#include <string>

class ResourceManager {
public:
    static ResourceManager& getInstance();

    // The start-up loading: the steps of GameStartup::loading(), in order.
    void init_game();

    void set_resource_dirty() { dirty_ = true; }
    bool is_resource_dirty() const { return dirty_; }
    // Only while dirty: prints "引擎检查资源回收", drops every texture that no
    // node uses and clears the flag. Returns whether it ran.
    bool garbage_collection();
    // Loaded scene configurations, by name; nothing fills it in the game.
    std::map<std::string, std::string>& scene_configs() { return sceneConfigs_; }
    void purge() { sceneConfigs_.clear(); }

    void resetForTest();

private:
    ResourceManager() = default;
    bool dirty_ = false;
    std::map<std::string, std::string> sceneConfigs_;
};
