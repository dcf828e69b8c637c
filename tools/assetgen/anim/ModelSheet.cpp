/*
 * Crops drawn canvases into numbered frames, packs them into one image per sheet and writes a JSON
 * table of their rectangles and offsets. add and addFixed cut the pixels at once and store them in
 * frames_, while action and actionRange only record lists of frame numbers. write places the
 * frames in the order they were added and draws each sheet from those same positions, so frames
 * and actions must be added before it runs.
 */
#include "ModelSheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen::anim {

namespace {
constexpr int kPad = 2;

// Rounds a non-negative height up to a multiple of 4: 5 becomes 8 and 8 stays 8.
int roundUp4(int v) { return (v + 3) / 4 * 4; }
}  // namespace

ModelSheet::ModelSheet(std::string name, int sheetWidth) : name_(std::move(name)), sheetWidth_(sheetWidth) {}

void ModelSheet::add(int number, int sheet, const Canvas& art) {
    int x, y, w, h;
    // A fully transparent canvas still yields a frame: a 2x2 square in the middle, which on a 200
    // wide canvas starts at 99 and gets offset 0.
    if (!art.opaqueBounds(x, y, w, h)) {
        x = art.width() / 2 - 1;
        y = art.height() / 2 - 1;
        w = h = 2;
    }
    // Even sizes keep the frame centre on a whole pixel.
    if (w % 2) ++w;
    if (h % 2) ++h;
    Frame f;
    f.number = number;
    f.sheet = sheet;
    f.pixels = art.sub(x, y, w, h);
    f.offX = x + w / 2 - art.width() / 2;
    f.offY = art.height() / 2 - (y + h / 2);
    frames_.push_back(std::move(f));
}

void ModelSheet::addFixed(int number, int sheet, const Canvas& art, int w, int h, int offX, int offY) {
    Frame f;
    f.number = number;
    f.sheet = sheet;
    int x = art.width() / 2 + offX - w / 2;
    int y = art.height() / 2 - offY - h / 2;
    f.pixels = art.sub(x, y, w, h);
    f.offX = offX;
    f.offY = offY;
    frames_.push_back(std::move(f));
}

void ModelSheet::action(const std::string& name, const std::vector<int>& frames) { actions_.emplace_back(name, frames); }

void ModelSheet::actionRange(const std::string& name, int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    action(name, v);
}

bool ModelSheet::write(GenContext& ctx) const {
    struct Placed {
        const Frame* f;
        int x, y;
    };
    std::map<int, std::vector<Placed>> sheets;
    std::map<int, int> sheetHeight;
    // Shelf packing in the order frames were added.
    std::map<int, int> curX, curY, rowH;
    for (const Frame& f : frames_) {
        int& cx = curX[f.sheet];
        int& cy = curY[f.sheet];
        int& rh = rowH[f.sheet];
        // The row wraps when the next frame would pass the sheet's width: at 500, a 20 wide frame
        // needs 520 of 512. Testing cx > 0 lets a frame wider than the sheet take a row without
        // first leaving an empty one.
        if (cx > 0 && cx + f.pixels.width() > sheetWidth_) {
            cx = 0;
            cy += rh + kPad;
            rh = 0;
        }
        sheets[f.sheet].push_back({&f, cx, cy});
        cx += f.pixels.width() + kPad;
        rh = std::max(rh, f.pixels.height());
        sheetHeight[f.sheet] = std::max(sheetHeight[f.sheet], cy + f.pixels.height());
    }
    bool ok = true;
    std::map<int, std::string> rows;
    for (auto& [sheet, placed] : sheets) {
        Canvas img(sheetWidth_, roundUp4(sheetHeight[sheet]));
        for (const Placed& p : placed) {
            img.blit(p.f->pixels, p.x, p.y);
            std::ostringstream r;
            r << "[" << sheet << ", " << p.x << ", " << p.y << ", " << p.f->pixels.width() << ", "
              << p.f->pixels.height() << ", " << p.f->offX << ", " << p.f->offY << "]";
            rows[p.f->number] = r.str();
        }
        // writePNG stands before && ok, so the remaining sheets are still written after one has
        // failed.
        ok = writePNG(ctx, img, "models/" + name_ + "_" + std::to_string(sheet) + ".png") && ok;
    }
    std::ostringstream js;
    js << "{\n  \"frames\": {\n";
    size_t i = 0;
    for (auto& [num, row] : rows) js << "    \"" << num << "\": " << row << (++i < rows.size() ? ",\n" : "\n");
    js << "  },\n  \"action_map\": {\n";
    for (size_t a = 0; a < actions_.size(); ++a) {
        js << "    \"" << actions_[a].first << "\": [";
        for (size_t k = 0; k < actions_[a].second.size(); ++k) js << (k ? ", " : "") << actions_[a].second[k];
        js << "]" << (a + 1 < actions_.size() ? ",\n" : "\n");
    }
    js << "  }\n}\n";
    return writeText(ctx, "models/" + name_ + ".json", js.str()) && ok;
}

}  // namespace assetgen::anim
