#pragma once
// A named timeline animation of a layout file (docs/formats.md, "animations"):
// keyframes of position, scale, rotation, opacity and visibility for widgets
// found by name under the layout's root, each segment with its own easing,
// played once or in a loop.
//
// - Frames count at the animation's frameRate (48 unless given); its length
//   is `duration` frames, or the last keyframe's frame when absent.
// - Every property of a widget is a track of its own: a keyframe that leaves
//   a property out does not touch it. Before its first keyframe a track holds
//   the first value, after its last keyframe the last value.
// - A keyframe's easing shapes the way to the next keyframe of the same
//   track; "constant" holds the value until the next keyframe. Visibility
//   never blends: it is the value of the latest keyframe reached.
// - A bad field prints a line naming the file, the animation and the field,
//   and the keyframe is read without it.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng::ui {

class LayoutAnimation {
public:
    enum class Property { X, Y, ScaleX, ScaleY, Rotation, Opacity, Visible };
    // A curve from segment time 0..1 to blend 0..1; null holds the start value.
    using Easing = float (*)(float);

    struct Key {
        float frame = 0;
        float value = 0;
        Easing easing = nullptr;
    };
    struct Track {
        std::string widget;
        Property property = Property::X;
        // Sorted by frame.
        std::vector<Key> keys;
    };

    static constexpr float kDefaultFrameRate = 48;

    // Every animation of a parsed layout document (none when it has none).
    static std::vector<LayoutAnimation> parseAll(const nlohmann::json& doc, const std::string& file);

    // The easing of a name, or nothing for a name it does not know.
    static std::optional<Easing> easingByName(const std::string& name);
    static float linear(float t) { return t; }

    const std::string& name() const { return name_; }
    float frameRate() const { return frameRate_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }

    // The track's value at a frame (frames between keys blend by the easing).
    static float sample(const Track& track, float frame);

private:
    std::string name_;
    float frameRate_ = kDefaultFrameRate;
    float duration_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

} // namespace eng::ui
