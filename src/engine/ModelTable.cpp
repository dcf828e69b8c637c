/*
 * Reads a model's JSON table, checks each entry and hands out a shared read-only object. load()
 * builds the whole table before it caches it, so lookups work on finished maps. A bad frame is
 * skipped with a console line, while the rest of the table stays usable. spriteFrame() and
 * preloadSheets() go through the same sheetPath(), so a preloaded sheet is the one later asked
 * for.
 */
#include "engine/ModelTable.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Json.h"

#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

namespace eng {

namespace {

std::unordered_map<std::string, ModelTablePtr>& cache() {
    static std::unordered_map<std::string, ModelTablePtr> tables;
    return tables;
}

// The whole key must be a number: "12" gives 12, while "12a", " 12" and an empty key fail.
bool parseFrameNumber(const std::string& key, int& out) {
    const char* end = key.data() + key.size();
    auto [p, ec] = std::from_chars(key.data(), end, out);
    return ec == std::errc() && p == end;
}

} // namespace

ModelTablePtr ModelTable::load(const std::string& modelName) {
    if (auto it = cache().find(modelName); it != cache().end()) return it->second;
    const std::string file = "models/" + modelName + ".json";
    auto j = Json::loadAsset(file);
    // Failures are not cached, so the next load() of this name reads the file again.
    if (!j) {
        Console::print("model table not loaded: " + modelName);
        return nullptr;
    }
    if (!j->is_object()) {
        Console::print("model table " + file + ": not an object");
        return nullptr;
    }
    auto t = std::make_shared<ModelTable>();
    t->name_ = modelName;
    if (auto fs = j->find("frames"); fs != j->end() && fs->is_object()) {
        for (auto it = fs->begin(); it != fs->end(); ++it) {
            int n = 0;
            const auto& v = it.value();
            // The size test comes before the loop below indexes seven entries; once ok is false
            // nothing more is read.
            bool ok = parseFrameNumber(it.key(), n) && v.is_array() && v.size() == 7;
            // Every number must fit its field: the sheet an int, the rest a float.
            for (size_t i = 0; ok && i < 7; ++i) ok = v[i].is_number() && std::fabs(v[i].get<double>()) <= 3.0e38;
            ok = ok && std::fabs(v[0].get<double>()) < 2147483648.0;
            if (!ok) {
                Console::print("model table " + file + ": frame " + it.key() + " skipped");
                continue;
            }
            t->frames_[n] = {int(v[0].get<double>()), v[1].get<float>(), v[2].get<float>(),
                             v[3].get<float>(),       v[4].get<float>(), v[5].get<float>(),
                             v[6].get<float>()};
        }
    }
    if (auto as = j->find("action_map"); as != j->end() && as->is_object()) {
        for (auto it = as->begin(); it != as->end(); ++it) {
            // Naming the action creates its list at once, so action() returns an empty list for
            // it, not null.
            std::vector<int>& list = t->actions_[it.key()];
            // An empty action may be written as an empty object.
            if (!it->is_array()) continue;
            // Entries that are not numbers or do not fit an int are left out silently.
            for (const auto& f : *it)
                if (f.is_number() && std::fabs(f.get<double>()) < 2147483648.0) list.push_back(int(f.get<double>()));
        }
    }
    cache()[modelName] = t;
    return t;
}

// Tables still held by callers live on through their shared pointers.
void ModelTable::clearCache() { cache().clear(); }

const ModelFrame* ModelTable::frame(int n) const {
    // The pointer leads into the table's own map, so it must not outlive the table.
    auto it = frames_.find(n);
    return it == frames_.end() ? nullptr : &it->second;
}

const std::vector<int>* ModelTable::action(const std::string& actionName) const {
    auto it = actions_.find(actionName);
    return it == actions_.end() ? nullptr : &it->second;
}

std::string ModelTable::sheetPath(int sheet) const {
    return "models/" + name_ + "_" + std::to_string(sheet) + ".png";
}

void ModelTable::preloadSheets() const {
    std::set<int> sheets;
    // Frames that share a sheet collapse to one entry, giving one addImage() per sheet.
    for (const auto& [n, f] : frames_) sheets.insert(f.sheet);
    for (int sheet : sheets) Director::getInstance().getTextureCache().addImage(sheetPath(sheet));
}

SpriteFramePtr ModelTable::spriteFrame(int n) const {
    const ModelFrame* f = frame(n);
    if (!f) return nullptr;
    auto tex = Director::getInstance().getTextureCache().addImage(sheetPath(f->sheet));
    if (!tex) return nullptr;
    return SpriteFrame::create(tex, Rect(f->x, f->y, f->w, f->h), false, {f->offsetX, f->offsetY},
                               Size(f->w, f->h));
}

} // namespace eng
