/*
 * Turns a sheet name and a frame key into a sprite frame. The sheet's table is read and checked
 * entry by entry on first use, then kept, so later lookups cost two map searches. The image name
 * comes from the entry itself, and the texture cache is asked for it last.
 */
#include "core/ResMgr.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/Json.h"

ResMgr& ResMgr::getInstance() {
    static ResMgr instance;
    return instance;
}

const std::optional<ResMgr::Table>& ResMgr::table(const std::string& sheet) {
    // A kept nullopt counts as found too, so a sheet that failed is not read or reported again
    // until clear().
    if (auto it = tables_.find(sheet); it != tables_.end()) return it->second;
    const std::string name = std::string(UI_PATH) + sheet + ".json";
    std::optional<Table> result;
    if (auto json = eng::Json::loadAsset(name)) {
        if (!json->is_object()) {
            eng::Console::print("ResMgr: " + name + " is not a table of frames");
        } else {
            result.emplace();
            for (auto it = json->begin(); it != json->end(); ++it) {
                const auto& v = it.value();
                bool ok = v.is_array() && v.size() == 7;
                Entry e{};
                for (size_t i = 0; ok && i < 7; ++i) {
                    ok = v[i].is_number();
                    if (ok) e[i] = v[i].get<float>();
                }
                // A broken entry is kept as broken, so it is reported when asked for.
                (*result)[it.key()] = ok ? std::optional<Entry>(e) : std::nullopt;
            }
        }
    }
    // Map elements stay put when others are added, so the returned reference holds until clear().
    return tables_.emplace(sheet, std::move(result)).first->second;
}

eng::SpriteFramePtr ResMgr::GetUIFrame(const std::string& sheet, const std::string& key) {
    const auto& t = table(sheet);
    if (!t) return nullptr;
    auto it = t->find(key);
    if (it == t->end()) return nullptr;
    if (!it->second) {
        eng::Console::print("ResMgr: frame " + key + " of " + sheet + " is not seven numbers");
        return nullptr;
    }
    const Entry& e = *it->second;
    // The cast drops the fraction: 2.0 for sheet "icons" gives "ui/icons_2.png".
    const std::string image = std::string(UI_PATH) + sheet + "_" + std::to_string(int(e[0])) + ".png";
    auto texture = eng::Director::getInstance().getTextureCache().addImage(image);
    if (!texture) return nullptr;
    const eng::Rect rect(e[1], e[2], e[3], e[4]);
    return eng::SpriteFrame::create(texture, rect, false, {e[5], e[6]}, rect.size);
}
