#include "engine/ui/LayoutAnimation.h"

#include "engine/Console.h"
#include "engine/EaseActions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::ui {

using nlohmann::json;

namespace {

float quadIn(float t) { return t * t; }
float quadOut(float t) { return 1 - (1 - t) * (1 - t); }
float quadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
float cubicIn(float t) { return t * t * t; }
float cubicOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
float cubicInOut(float t) { return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t); }
float elasticOut(float t) { return easing::elasticOut(t, 0.3f); }
float constant(float) { return 0; }

struct NamedEasing {
    const char* name;
    LayoutAnimation::Easing fn;
};
const NamedEasing kEasings[] = {
    {"linear", &LayoutAnimation::linear},
    {"constant", &constant},
    {"sineIn", &easing::sineIn},
    {"sineOut", &easing::sineOut},
    {"sineInOut", &easing::sineInOut},
    {"quadIn", &quadIn},
    {"quadOut", &quadOut},
    {"quadInOut", &quadInOut},
    {"cubicIn", &cubicIn},
    {"cubicOut", &cubicOut},
    {"cubicInOut", &cubicInOut},
    {"expoIn", &easing::expoIn},
    {"expoOut", &easing::expoOut},
    {"expoInOut", &easing::expoInOut},
    {"backIn", &easing::backIn},
    {"backOut", &easing::backOut},
    {"bounceOut", &easing::bounceOut},
    {"elasticOut", &elasticOut},
};

// Names the file and the animation in every complaint.
struct Complainer {
    const std::string& file;
    std::string animation;
    void operator()(const std::string& what) const {
        Console::print("layout " + file + ": animation " + (animation.empty() ? "(unnamed)" : animation) + ": " +
                       what);
    }
};

std::optional<float> number(const json& j, const char* key, const Complainer& complain) {
    if (!j.contains(key)) return std::nullopt;
    if (j[key].is_number()) return j[key].get<float>();
    complain(std::string("field ") + key + " is not a number");
    return std::nullopt;
}

} // namespace

std::optional<LayoutAnimation::Easing> LayoutAnimation::easingByName(const std::string& name) {
    for (const auto& e : kEasings)
        if (name == e.name) return e.fn == &constant ? nullptr : e.fn;
    return std::nullopt;
}

std::vector<LayoutAnimation> LayoutAnimation::parseAll(const json& doc, const std::string& file) {
    std::vector<LayoutAnimation> out;
    if (!doc.is_object() || !doc.contains("animations")) return out;
    const json& list = doc["animations"];
    if (!list.is_array()) {
        Console::print("layout " + file + ": animations is not a list");
        return out;
    }
    for (const json& a : list) {
        Complainer complain{file, {}};
        if (!a.is_object()) {
            complain("an animation is not an object");
            continue;
        }
        if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
            complain("no name; left out");
            continue;
        }
        LayoutAnimation anim;
        anim.name_ = a["name"].get<std::string>();
        complain.animation = anim.name_;
        if (auto r = number(a, "frameRate", complain)) {
            if (*r > 0) anim.frameRate_ = *r;
            else complain("frameRate must be above 0");
        }
        if (a.contains("loop")) {
            if (a["loop"].is_boolean()) anim.loop_ = a["loop"].get<bool>();
            else complain("field loop is not true or false");
        }
        float lastFrame = 0;
        const json* timelines = a.contains("timelines") ? &a["timelines"] : nullptr;
        if (timelines && !timelines->is_array()) {
            complain("timelines is not a list");
            timelines = nullptr;
        }
        for (const json& tl : timelines ? *timelines : json::array()) {
            if (!tl.is_object() || !tl.contains("widget") || !tl["widget"].is_string()) {
                complain("a timeline names no widget; left out");
                continue;
            }
            const std::string widget = tl["widget"].get<std::string>();
            if (!tl.contains("frames") || !tl["frames"].is_array()) {
                complain("timeline of " + widget + " has no list of frames; left out");
                continue;
            }
            Track tracks[7];
            for (int p = 0; p < 7; ++p) {
                tracks[p].widget = widget;
                tracks[p].property = Property(p);
            }
            for (const json& k : tl["frames"]) {
                if (!k.is_object()) {
                    complain("a keyframe of " + widget + " is not an object");
                    continue;
                }
                auto frame = number(k, "frame", complain);
                if (!frame || *frame < 0) {
                    complain("a keyframe of " + widget + " has no frame number of 0 or more; left out");
                    continue;
                }
                lastFrame = std::max(lastFrame, *frame);
                Easing ease = &linear;
                if (k.contains("easing")) {
                    auto e = k["easing"].is_string() ? easingByName(k["easing"].get<std::string>()) : std::nullopt;
                    if (e) ease = *e;
                    else complain("easing " + k["easing"].dump() + " of " + widget + " is unknown; linear instead");
                }
                auto add = [&](Property p, float v) { tracks[int(p)].keys.push_back({*frame, v, ease}); };
                if (auto v = number(k, "x", complain)) add(Property::X, *v);
                if (auto v = number(k, "y", complain)) add(Property::Y, *v);
                if (auto v = number(k, "rotation", complain)) add(Property::Rotation, *v);
                if (auto v = number(k, "opacity", complain)) add(Property::Opacity, std::clamp(*v, 0.f, 255.f));
                if (k.contains("scale")) {
                    const json& s = k["scale"];
                    if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number()) {
                        add(Property::ScaleX, s[0].get<float>());
                        add(Property::ScaleY, s[1].get<float>());
                    } else {
                        complain("field scale of " + widget + " needs 2 numbers");
                    }
                }
                if (k.contains("visible")) {
                    if (k["visible"].is_boolean()) add(Property::Visible, k["visible"].get<bool>() ? 1.f : 0.f);
                    else complain("field visible of " + widget + " is not true or false");
                }
            }
            for (auto& t : tracks) {
                if (t.keys.empty()) continue;
                std::stable_sort(t.keys.begin(), t.keys.end(),
                                 [](const Key& a, const Key& b) { return a.frame < b.frame; });
                anim.tracks_.push_back(std::move(t));
            }
        }
        anim.duration_ = lastFrame;
        if (auto d = number(a, "duration", complain)) {
            if (*d >= 0) anim.duration_ = *d;
            else complain("duration must be 0 or more");
        }
        out.push_back(std::move(anim));
    }
    return out;
}

float LayoutAnimation::sample(const Track& track, float frame) {
    const auto& keys = track.keys;
    if (keys.empty()) return 0;
    if (frame <= keys.front().frame) return keys.front().value;
    // The last key at or before the frame.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const Key& k) { return f < k.frame; });
    if (next == keys.end()) return keys.back().value;
    const Key& from = *(next - 1);
    if (track.property == Property::Visible || !from.easing) return from.value;
    const float span = next->frame - from.frame;
    const float t = span > 0 ? (frame - from.frame) / span : 1.f;
    return from.value + (next->value - from.value) * from.easing(t);
}

} // namespace eng::ui
