#pragma once
// The registry of skeletal animation files: each file is read once by its
// path, and its armatures are then found by name whatever file they came in.
#include "engine/ArmatureData.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();

    // Loads "PATH.json" for "PATH" or "PATH.json" (once; later calls for the
    // same file do nothing). A missing or broken file gives a console line
    // and false. An armature name already known from another file is taken
    // over by the newer file.
    bool addArmatureFileInfo(const std::string& path);
    bool isFileLoaded(const std::string& path) const;
    // Puts every image the bones of a loaded file can show into the texture
    // cache, so that the first armature made does not stall on reading them.
    void preloadTextures(const std::string& path) const;
    // Forgets a file and the armatures it brought.
    void removeArmatureFileInfo(const std::string& path);

    ArmatureDataPtr getArmatureData(const std::string& armatureName) const;
    // Forgets every file (tests).
    void clear();

private:
    static std::string fileKey(const std::string& path);

    std::map<std::string, std::vector<ArmatureDataPtr>> files_;
    std::map<std::string, ArmatureDataPtr> armatures_;
};

} // namespace eng
