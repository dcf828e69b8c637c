#pragma once
// A skeletal animation as read from its file: the bones in their setup pose,
// the images each bone can show, and the clips. Each clip keeps one track per
// bone field, so a key frame that leaves a field out does not pin it.
#include "engine/Geometry.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One image a bone can show, placed relative to the bone.
struct DisplayData {
    std::string image;
    Vec2 offset;
    Vec2 anchor{0.5f, 0.5f};
};

struct BoneData {
    std::string name;
    std::string parent;  // empty for a root bone
    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1, scaleY = 1;
    int z = 0;
    std::vector<DisplayData> displays;
};

// The pose of one bone at one instant. display -1 hides the bone's image.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, opacity = 255;
    int display = 0;
};

// Keys of one field of one bone, sorted by frame.
struct FloatTrack {
    std::vector<std::pair<float, float>> keys;
    // Linear between keys, held before the first and after the last.
    float sample(float frame) const;
};
struct StepTrack {
    std::vector<std::pair<float, int>> keys;
    // The value of the last key at or before the frame (the first key before it).
    int sample(float frame) const;
};

struct BoneTimeline {
    FloatTrack x, y, rotation, scaleX, scaleY, opacity;
    StepTrack display;
    // Fields without keys keep the setup value.
    BonePose sample(float frame, const BonePose& setup) const;
};

struct FrameEventData {
    int frame = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 0;  // frames at the armature's frame rate
    bool loop = false;
    std::map<std::string, BoneTimeline> bones;
    std::vector<FrameEventData> events;  // sorted by frame
};

class ArmatureData {
public:
    // Reads every armature of a file's JSON; `source` names the file in
    // console lines. Broken entries are skipped with a line, never thrown on.
    static std::vector<std::shared_ptr<ArmatureData>> parseFile(const nlohmann::json& file,
                                                                const std::string& source);

    const std::string& getName() const { return name_; }
    float getFrameRate() const { return frameRate_; }
    // Bones in file order.
    const std::vector<BoneData>& getBones() const { return bones_; }
    const BoneData* getBone(const std::string& name) const;
    const std::vector<MovementData>& getMovements() const { return movements_; }
    const MovementData* getMovement(const std::string& name) const;
    static BonePose setupPose(const BoneData& bone);

private:
    std::string name_;
    float frameRate_ = 24;
    std::vector<BoneData> bones_;
    std::vector<MovementData> movements_;
};

using ArmatureDataPtr = std::shared_ptr<const ArmatureData>;

} // namespace eng
