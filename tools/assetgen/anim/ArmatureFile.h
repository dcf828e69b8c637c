// Building skeletal animation files: bones with their images, clips with key
// frames and events, written as PATH.json.
#pragma once

#include "../Canvas.h"
#include "../Generator.h"

#include <nlohmann/json.hpp>

#include <string>
#include <deque>
#include <vector>

namespace assetgen::anim {

using nlohmann::json;

class Clip {
public:
    Clip(std::string name, int duration, bool loop) : name_(std::move(name)), duration_(duration), loop_(loop) {}
    // A key of one bone; fields as in the file (x, y, rotation, scaleX, scaleY, opacity, display).
    Clip& key(const std::string& bone, int frame, json fields);
    Clip& event(int frame, const std::string& name);
    json toJson() const;

private:
    std::string name_;
    int duration_;
    bool loop_;
    json bones_ = json::object();
    json events_ = json::array();
};

class Armature {
public:
    // Bone images are written under `folder` (for example "uix/Armature/vhld_rw").
    Armature(std::string name, std::string folder, int frameRate = 24);

    // Saves `img` as folder/imageName.png and returns a display entry for it.
    json image(GenContext& ctx, const Canvas& img, const std::string& imageName, float x = 0, float y = 0,
               float ax = 0.5f, float ay = 0.5f);
    void bone(const std::string& name, const std::string& parent, float x, float y, int z, std::vector<json> displays,
              float rotation = 0, float scale = 1);
    Clip& clip(const std::string& name, int duration, bool loop);
    json toJson() const;

private:
    std::string name_, folder_;
    int frameRate_;
    json bones_ = json::array();
    std::deque<Clip> clips_;  // stable references while clips are built
};

// Writes rel + ".json" holding the given armatures.
bool writeArmatures(GenContext& ctx, const std::string& rel, const std::vector<const Armature*>& arms);

}  // namespace assetgen::anim
