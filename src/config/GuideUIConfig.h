#pragma once
// The guide sequences, data_guideUIConfig, filed by `id`: short scenes that
// the tutorial overlay "guide" plays step by step.
//
// - Steps 1 to `totalSteps` are played; items of later steps never load.
// - `steps` holds every item of every step in file order; each item names
//   its `step` and `gtype` and carries the fields of its type.
// - `callback` runs when the step after the last is asked for; it and the
//   "callback" items are bound to the game's functions when the table is
//   read, and run with no arguments.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct GuideItem {
    int step = 0;
    std::string gtype;
    std::string filePath;
    std::string text;
    std::string fontFile;
    std::string createName;
    std::string actionName;
    std::string content;
    std::vector<eng::Vec2> points;
    std::optional<eng::Vec2> point;
    std::optional<double> speed;
    int repeatTimes = 0;
    std::optional<double> rotation;
    bool autoNext = false;
    double time = 0;
    bool clickJump = false;
    // Red, green, blue; an alpha given in the file is not used.
    std::optional<eng::Color3B> color;
    std::optional<double> fontSize;
    std::function<void()> callback;
};

struct GuideUIConfig {
    int id = 0;
    int totalSteps = 0;
    std::vector<GuideItem> steps;
    std::function<void()> callback;
};

extern const std::map<int, GuideUIConfig>& data_guideUIConfig;
void guideUIConfig(GuideUIConfig record);
void clearGuideUIConfigs();
