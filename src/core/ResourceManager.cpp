/*
 * Delegates start-up loading to GameStartup and sweeps unused textures on request, with a flag
 * that makes the sweep a no-op until set_resource_dirty() has been called again.
 */
#include "core/ResourceManager.h"

#include "core/GameStartup.h"
#include "engine/Console.h"
#include "engine/Director.h"

ResourceManager& ResourceManager::getInstance() {
    static ResourceManager m;
    return m;
}

void ResourceManager::init_game() { GameStartup::loading().run(); }

bool ResourceManager::garbage_collection() {
    if (!dirty_) return false;
    eng::Console::print("引擎检查资源回收");
    eng::Director::getInstance().getTextureCache().removeUnusedTextures();
    dirty_ = false;
    return true;
}

void ResourceManager::resetForTest() {
    dirty_ = false;
    sceneConfigs_.clear();
}
