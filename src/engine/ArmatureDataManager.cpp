/*
 * Keeps two indexes over the same shared armatures: files_ maps a file key to what that file
 * brought, armatures_ maps a name to the armature now answering to it. Loading fills both, lookup
 * by name reads the second, and preloading and removal start from the first. Paths pass through
 * fileKey, so both spellings of a file share one entry.
 */
#include "engine/ArmatureDataManager.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Json.h"

namespace eng {

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return instance;
}

std::string ArmatureDataManager::fileKey(const std::string& path) {
    const std::string ext = ".json";
    // "hero.json" and "hero" both give "hero"; the strict size test leaves a bare ".json" as it is
    // instead of making an empty key.
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    const std::string key = fileKey(path);
    if (files_.count(key)) return true;
    auto j = Json::loadAsset(key + ".json");
    if (!j) {
        Console::print("armature file not loaded: " + key);
        return false;
    }
    auto parsed = ArmatureData::parseFile(*j, key + ".json");
    if (parsed.empty()) {
        Console::print("armature file " + key + " holds no armature");
        return false;
    }
    // Reached only with at least one armature, so a failed file leaves no entry and the next call
    // reads it again.
    auto& list = files_[key];
    for (auto& a : parsed) {
        armatures_[a->getName()] = a;
        list.push_back(std::move(a));
    }
    return true;
}

void ArmatureDataManager::preloadTextures(const std::string& path) const {
    auto it = files_.find(fileKey(path));
    if (it == files_.end()) return;
    auto& cache = Director::getInstance().getTextureCache();
    for (const auto& armature : it->second)
        for (const auto& bone : armature->getBones())
            for (const auto& display : bone.displays)
                if (!display.image.empty()) cache.addImage(display.image);
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const {
    return files_.count(fileKey(path)) != 0;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto it = files_.find(fileKey(path));
    if (it == files_.end()) return;
    for (const auto& a : it->second) {
        auto found = armatures_.find(a->getName());
        // A newer file may have taken this name over; comparing pointers keeps its armature in
        // place when the older file goes.
        if (found != armatures_.end() && found->second == a) armatures_.erase(found);
    }
    files_.erase(it);
}

ArmatureDataPtr ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    files_.clear();
    armatures_.clear();
}

} // namespace eng
