// Frame-sheet model tables: frames are drawn one by one on a canvas whose
// centre is the sprite's centre, cropped, packed into sheet images and written
// with their table (models/NAME.json, models/NAME_<sheet>.png), so rectangles
// and pictures always agree.
#pragma once

#include "../Canvas.h"
#include "../Generator.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen::anim {

class ModelSheet {
public:
    // sheetWidth: width of every sheet image; frames are packed in rows.
    explicit ModelSheet(std::string name, int sheetWidth = 512);

    // Frame `number` on `sheet`, cropped to its opaque pixels.
    void add(int number, int sheet, const Canvas& art);
    // Frame with a fixed rectangle (w x h) whose centre lies at (offX, offY)
    // from the sprite's centre, y up; pixels outside are cut away.
    void addFixed(int number, int sheet, const Canvas& art, int w, int h, int offX, int offY);

    void action(const std::string& name, const std::vector<int>& frames);
    void actionRange(const std::string& name, int first, int last);

    // Packs the sheets and writes images and table.
    bool write(GenContext& ctx) const;

private:
    struct Frame {
        int number = 0, sheet = 1;
        Canvas pixels;
        int offX = 0, offY = 0;
    };
    std::string name_;
    int sheetWidth_;
    std::vector<Frame> frames_;
    std::vector<std::pair<std::string, std::vector<int>>> actions_;
};

// A square work canvas with the sprite centre in its middle.
inline Canvas workCanvas(int size) { return Canvas(size, size); }

}  // namespace assetgen::anim
