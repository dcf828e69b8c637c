#pragma once
// The table of a frame-sheet model, "models/NAME.json": where each numbered
// frame sits on which sheet image, and the frame lists of the named actions.
// Tables are read once per name and shared.
#include "engine/SpriteFrame.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct ModelFrame {
    int sheet = 1;
    // Rectangle on the sheet, from its top left.
    float x = 0, y = 0, w = 0, h = 0;
    // The frame's centre from the sprite's centre, y up.
    float offsetX = 0, offsetY = 0;
    bool operator==(const ModelFrame&) const = default;
};

class ModelTable {
public:
    // A missing or broken table gives a console line and null.
    static std::shared_ptr<const ModelTable> load(const std::string& modelName);
    // Forgets every table read so far (tests).
    static void clearCache();

    const std::string& name() const { return name_; }
    const std::map<int, ModelFrame>& frames() const { return frames_; }
    const std::map<std::string, std::vector<int>>& actionMap() const { return actions_; }
    const ModelFrame* frame(int n) const;
    // Null for an action the table does not name.
    const std::vector<int>* action(const std::string& actionName) const;
    // "models/NAME_n.png".
    std::string sheetPath(int sheet) const;
    // Puts every sheet the table uses into the texture cache, so that the
    // first play does not stall on reading images.
    void preloadSheets() const;
    // A sprite frame of frame n, its rectangle cut from its sheet and moved by
    // its offset; null when the frame or its sheet is missing.
    SpriteFramePtr spriteFrame(int n) const;

private:
    std::string name_;
    std::map<int, ModelFrame> frames_;
    std::map<std::string, std::vector<int>> actions_;
};

using ModelTablePtr = std::shared_ptr<const ModelTable>;

} // namespace eng
