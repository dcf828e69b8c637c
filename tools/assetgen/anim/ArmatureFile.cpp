/*
 * Builds animation documents in memory as JSON and writes them in one go. Clips gather keys per
 * bone and a list of events; an armature gathers bones and clips, and saves its bone images as it
 * goes. Call image first, since the entry it returns is what goes into the displays of a bone. The
 * armatures passed to writeArmatures are read only there, so they must outlive that call and be
 * complete by then.
 */
#include "ArmatureFile.h"

#include <algorithm>

namespace assetgen::anim {

Clip& Clip::key(const std::string& bone, int frame, json fields) {
    // Overwrites any frame already in fields, which has to be an object or null.
    fields["frame"] = frame;
    // Indexing an unknown bone inserts null, which push_back turns into an array, so bones need no
    // declaring.
    bones_[bone].push_back(std::move(fields));
    return *this;
}

Clip& Clip::event(int frame, const std::string& name) {
    events_.push_back({{"frame", frame}, {"name", name}});
    return *this;
}

json Clip::toJson() const {
    // Sorts a copy, so keys may be added in any order and the clip stays unchanged. Keys on the
    // same frame keep the order they were added in; events are not sorted.
    json bones = bones_;
    // Keys in frame order, as a player expects.
    for (auto& [name, keys] : bones.items())
        std::stable_sort(keys.begin(), keys.end(), [](const json& a, const json& b) { return a["frame"] < b["frame"]; });
    return {{"name", name_}, {"duration", duration_}, {"loop", loop_}, {"bones", bones}, {"events", events_}};
}

Armature::Armature(std::string name, std::string folder, int frameRate)
    : name_(std::move(name)), folder_(std::move(folder)), frameRate_(frameRate) {}

json Armature::image(GenContext& ctx, const Canvas& img, const std::string& imageName, float x, float y, float ax,
                     float ay) {
    std::string rel = folder_ + "/" + imageName + ".png";
    // The first picture saved under a name wins: a later call with the same name writes nothing,
    // but still returns an entry with its own offset and anchor.
    if (!ctx.wrote(rel)) writePNG(ctx, img, rel);
    return {{"image", rel}, {"x", x}, {"y", y}, {"anchor", {ax, ay}}};
}

void Armature::bone(const std::string& name, const std::string& parent, float x, float y, int z,
                    std::vector<json> displays, float rotation, float scale) {
    bones_.push_back({{"name", name},
                      {"parent", parent},
                      {"x", x},
                      {"y", y},
                      {"rotation", rotation},
                      {"scaleX", scale},
                      {"scaleY", scale},
                      {"z", z},
                      {"displays", displays}});
}

Clip& Armature::clip(const std::string& name, int duration, bool loop) {
    clips_.emplace_back(name, duration, loop);
    return clips_.back();
}

json Armature::toJson() const {
    json anims = json::array();
    for (const Clip& c : clips_) anims.push_back(c.toJson());
    return {{"name", name_}, {"frameRate", frameRate_}, {"bones", bones_}, {"animations", anims}};
}

bool writeArmatures(GenContext& ctx, const std::string& rel, const std::vector<const Armature*>& arms) {
    json all = json::array();
    for (const Armature* a : arms) all.push_back(a->toJson());
    json doc = {{"armatures", all}};
    return writeText(ctx, rel + ".json", doc.dump(1) + "\n");
}

}  // namespace assetgen::anim
