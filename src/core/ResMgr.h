#pragma once
// Sprite frames for widgets cut from UI sheet images.
//
// - The frame table of sheet S is "ui/S.json": frame key -> [sheet number,
//   x, y, width, height, offset x, offset y], the rectangle measured from the
//   sheet image's top left. The images are "ui/S_n.png".
// - A missing or broken table, a key the table lacks or an entry that is not
//   seven numbers gives null (tables and bad entries with a console line);
//   a missing key touches no image.
// - Tables are read once per sheet.
#include "engine/SpriteFrame.h"

#include <array>
#include <map>
#include <optional>
#include <string>

inline constexpr const char* UI_PATH = "ui/";

class ResMgr {
public:
    static ResMgr& getInstance();

    void init() {}
    eng::SpriteFramePtr GetUIFrame(const std::string& sheet, const std::string& key);

    // Forgets the tables read so far (tests).
    void clear() { tables_.clear(); }

private:
    using Entry = std::array<float, 7>;
    using Table = std::map<std::string, std::optional<Entry>>;
    // nullopt: the table could not be read.
    const std::optional<Table>& table(const std::string& sheet);

    std::map<std::string, std::optional<Table>> tables_;
};
