/*
 * Turns parsed JSON into armature data and works out what a clip's tracks say at a given frame.
 * parseFile reads an armature's bones first, then checks their parents, then reads the clips,
 * because both later steps look names up in the finished bone list. Malformed entries are skipped
 * or given defaults, so one bad bone or key does not cost the rest of the file. Keys are made
 * unique per frame and sorted while reading, and the sample methods rely on that.
 * BoneTimeline::sample starts from the setup pose and replaces just the values its tracks have
 * keys for.
 */
#include "engine/ArmatureData.h"

#include "engine/Console.h"

#include <algorithm>

namespace eng {

using nlohmann::json;

namespace {

// A value of the wrong type counts as missing, so the string "5" gives the fallback.
float num(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? it->get<float>() : fallback;
}

// A whole number an int holds (fractions cut off), else the fallback.
int whole(double d, int fallback) { return d > -2147483649.0 && d < 2147483648.0 ? int(d) : fallback; }

// Read as a double first so that the range can be checked before the cast: 12.7 gives 12, while
// 3000000000 does not fit and gives the fallback.
int integer(const json& o, const char* key, int fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_number() ? whole(it->get<double>(), fallback) : fallback;
}

// A missing, non-string or empty text all come back empty, so callers need one test to reject a
// nameless entry.
std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Keeping frames unique also keeps FloatTrack::sample from dividing by a zero distance between two
// keys.
template <class T>
void addKey(std::vector<std::pair<float, T>>& keys, float frame, T value) {
    // A later key at the same frame replaces the earlier one.
    for (auto& k : keys)
        if (k.first == frame) {
            k.second = value;
            return;
        }
    keys.emplace_back(frame, value);
}

template <class T>
void sortKeys(std::vector<std::pair<float, T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// A key adds only to the tracks whose fields it carries. With x given at frames 0 and 10 and a key
// at 5 that has just y, x still runs straight from 0 to 10.
void addField(FloatTrack& t, const json& key, const char* field, float frame) {
    auto it = key.find(field);
    if (it != key.end() && it->is_number()) addKey(t.keys, frame, it->get<float>());
}

// Keys may come in any order, as the tracks are sorted at the end. A key without a frame belongs
// to frame 0.
BoneTimeline readTimeline(const json& keys) {
    BoneTimeline tl;
    for (const auto& k : keys) {
        if (!k.is_object()) continue;
        const float f = num(k, "frame", 0);
        addField(tl.x, k, "x", f);
        addField(tl.y, k, "y", f);
        addField(tl.rotation, k, "rotation", f);
        addField(tl.scaleX, k, "scaleX", f);
        addField(tl.scaleY, k, "scaleY", f);
        addField(tl.opacity, k, "opacity", f);
        if (auto it = k.find("display"); it != k.end() && it->is_number())
            addKey(tl.display.keys, f, whole(it->get<double>(), -1));
    }
    for (FloatTrack* t : {&tl.x, &tl.y, &tl.rotation, &tl.scaleX, &tl.scaleY, &tl.opacity})
        sortKeys(t->keys);
    sortKeys(tl.display.keys);
    return tl;
}

} // namespace

// Straight lines between keys, with the first and last values held outside them. Keys (0, 10) and
// (10, 30) at frame 4 give u = 0.4 and 10 + 20 * 0.4 = 18.
float FloatTrack::sample(float frame) const {
    if (keys.empty()) return 0;
    if (frame <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (frame < keys[i].first) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float u = (frame - a.first) / (b.first - a.first);
            return a.second + (b.second - a.second) * u;
        }
    }
    return keys.back().second;
}

// Holds each value until the next key, as an index has no in-between. Keys (0, 0) and (5, 2) give
// 0 at frame 4.9 and 2 from frame 5 on; ahead of the first key its value already applies.
int StepTrack::sample(float frame) const {
    if (keys.empty()) return 0;
    int v = keys.front().second;
    for (const auto& k : keys) {
        if (k.first > frame) break;
        v = k.second;
    }
    return v;
}

// The empty tests are needed because an empty track samples as 0: without them a clip that only
// rotates a bone would also scale it to nothing and move it to its parent's origin.
BonePose BoneTimeline::sample(float frame, const BonePose& setup) const {
    BonePose p = setup;
    if (!x.keys.empty()) p.x = x.sample(frame);
    if (!y.keys.empty()) p.y = y.sample(frame);
    if (!rotation.keys.empty()) p.rotation = rotation.sample(frame);
    if (!scaleX.keys.empty()) p.scaleX = scaleX.sample(frame);
    if (!scaleY.keys.empty()) p.scaleY = scaleY.sample(frame);
    if (!opacity.keys.empty()) p.opacity = std::clamp(opacity.sample(frame), 0.0f, 255.0f);
    if (!display.keys.empty()) p.display = display.sample(frame);
    return p;
}

BonePose ArmatureData::setupPose(const BoneData& b) {
    BonePose p;
    p.x = b.x;
    p.y = b.y;
    p.rotation = b.rotation;
    p.scaleX = b.scaleX;
    p.scaleY = b.scaleY;
    // The first display is shown at rest; -1 stands for none when the list is empty.
    p.display = b.displays.empty() ? -1 : 0;
    return p;
}

std::vector<std::shared_ptr<ArmatureData>> ArmatureData::parseFile(const json& file,
                                                                   const std::string& source) {
    std::vector<std::shared_ptr<ArmatureData>> out;
    auto list = file.is_object() ? file.find("armatures") : file.end();
    if (!file.is_object() || list == file.end() || !list->is_array()) {
        Console::print("armature file " + source + ": no \"armatures\" list");
        return out;
    }
    for (const auto& a : *list) {
        const std::string name = a.is_object() ? text(a, "name") : std::string();
        if (name.empty()) {
            Console::print("armature file " + source + ": an armature without a name is skipped");
            continue;
        }
        auto data = std::make_shared<ArmatureData>();
        data->name_ = name;
        data->frameRate_ = num(a, "frameRate", 24);
        // The player multiplies its step by this rate, so zero would hold a clip still and a
        // negative rate would run it backwards.
        if (data->frameRate_ <= 0) data->frameRate_ = 24;

        if (auto bones = a.find("bones"); bones != a.end() && bones->is_array()) {
            for (const auto& b : *bones) {
                if (!b.is_object() || text(b, "name").empty()) continue;
                BoneData bd;
                bd.name = text(b, "name");
                bd.parent = text(b, "parent");
                bd.x = num(b, "x", 0);
                bd.y = num(b, "y", 0);
                bd.rotation = num(b, "rotation", 0);
                bd.scaleX = num(b, "scaleX", 1);
                bd.scaleY = num(b, "scaleY", 1);
                bd.z = integer(b, "z", 0);
                if (auto ds = b.find("displays"); ds != b.end() && ds->is_array()) {
                    for (const auto& d : *ds) {
                        if (!d.is_object()) continue;
                        DisplayData dd;
                        dd.image = text(d, "image");
                        dd.offset = {num(d, "x", 0), num(d, "y", 0)};
                        // An anchor counts only as a list of exactly two numbers; anything else
                        // leaves the default of DisplayData.
                        if (auto an = d.find("anchor");
                            an != d.end() && an->is_array() && an->size() == 2 &&
                            (*an)[0].is_number() && (*an)[1].is_number())
                            dd.anchor = {(*an)[0].get<float>(), (*an)[1].get<float>()};
                        // An entry without an image text is added as well and takes up an index,
                        // which matters because clips choose displays by index.
                        bd.displays.push_back(std::move(dd));
                    }
                }
                data->bones_.push_back(std::move(bd));
            }
        }
        // Runs once all bones are read, so a parent may be listed after its child. Loops among
        // known parents pass this check and are cut when an Armature is built.
        for (auto& bd : data->bones_) {
            if (!bd.parent.empty() && !data->getBone(bd.parent)) {
                Console::print("armature " + name + ": bone " + bd.name + " has unknown parent " +
                               bd.parent + "; treated as a root");
                bd.parent.clear();
            }
        }

        if (auto clips = a.find("animations"); clips != a.end() && clips->is_array()) {
            for (const auto& c : *clips) {
                if (!c.is_object() || text(c, "name").empty()) continue;
                MovementData md;
                md.name = text(c, "name");
                // A missing or negative duration becomes 0, and a clip of that length is over on
                // its first update.
                md.duration = std::max(0, integer(c, "duration", 0));
                if (auto l = c.find("loop"); l != c.end() && l->is_boolean()) md.loop = l->get<bool>();
                if (auto bs = c.find("bones"); bs != c.end() && bs->is_object()) {
                    for (auto it = bs->begin(); it != bs->end(); ++it) {
                        // Kept all the same: a bone of that name may be added
                        // in code later.
                        if (!data->getBone(it.key()))
                            Console::print("armature " + name + ": clip " + md.name +
                                           " animates unknown bone " + it.key() +
                                           " (kept for a bone added in code)");
                        if (it->is_array()) md.bones[it.key()] = readTimeline(*it);
                    }
                }
                if (auto es = c.find("events"); es != c.end() && es->is_array()) {
                    for (const auto& e : *es) {
                        if (!e.is_object() || text(e, "name").empty()) continue;
                        // An event without a frame sits at frame 0 and fires as the clip begins.
                        md.events.push_back({integer(e, "frame", 0), text(e, "name")});
                    }
                    // The player collects events in list order, so this order is the one in which
                    // handlers hear of them when a step passes several. Events on the same frame
                    // keep their file order.
                    std::stable_sort(md.events.begin(), md.events.end(),
                                     [](const auto& x, const auto& y) { return x.frame < y.frame; });
                }
                data->movements_.push_back(std::move(md));
            }
        }
        out.push_back(std::move(data));
    }
    return out;
}

// The first of several bones with one name wins. The pointer leads into the bone list, so it holds
// only while that list does not change; null means there is no such bone.
const BoneData* ArmatureData::getBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b.name == name) return &b;
    return nullptr;
}

// The player keeps the returned pointer as its current clip, so the clip list must stay as it is
// once parsing is done.
const MovementData* ArmatureData::getMovement(const std::string& name) const {
    for (const auto& m : movements_)
        if (m.name == name) return &m;
    return nullptr;
}

} // namespace eng
