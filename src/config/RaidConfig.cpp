#include "config/RaidConfig.h"

#include "config/ContentError.h"
#include "config/ContentReader.h"

namespace {

ContentTable<RaidConfig> raids("data_raidConfigs");
ContentTable<RaidConfig> raidsJ("data_raid_JConfigs");
ContentTable<RaidConfig> raidsW("data_raid_WConfigs");

// A list of lists of whole numbers, each inner list at least `least` long.
std::vector<std::vector<int>> entries(const ContentReader& r, const std::string& key, size_t least) {
    const auto& field = r.field(key);
    if (!field.is_array()) r.fail(key, "is not a list");
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < field.size(); ++i) {
        const auto& entry = field[i];
        const std::string where = key + "[" + std::to_string(i + 1) + "]";
        if (!entry.is_array() || entry.size() < least)
            r.fail(key, "entry " + std::to_string(i + 1) + " needs " + std::to_string(least) + " numbers");
        std::vector<int> values;
        for (const auto& v : entry) values.push_back(r.wholeOf(v, key, where));
        out.push_back(std::move(values));
    }
    return out;
}

} // namespace

const ContentTable<RaidConfig>& data_raidConfigs = raids;
const ContentTable<RaidConfig>& data_raid_JConfigs = raidsJ;
const ContentTable<RaidConfig>& data_raid_WConfigs = raidsW;

RaidConfig RaidConfig::read(const ContentReader& r) {
    RaidConfig c;
    c.id = r.id();
    c.mapName = r.text("mapName");
    c.warm = entries(r, "warm", 3);
    c.times = entries(r, "times", 2);
    c.winMode = r.whole("winMode");
    c.winModeValue = r.whole("winModeValue");
    if (r.has("monsters"))
        for (const auto& e : entries(r, "monsters", 3)) c.monsters.push_back({e[0], e[1], e[2]});
    if (r.has("warnText")) {
        const auto& field = r.field("warnText");
        if (!field.is_array()) r.fail("warnText", "is not a list");
        for (size_t i = 0; i < field.size(); ++i) {
            const auto& entry = field[i];
            const std::string where = "entry " + std::to_string(i + 1);
            if (!entry.is_array() || entry.size() < 2) r.fail("warnText", where + " needs a warning and a text");
            c.warnText.emplace_back(r.wholeOf(entry[0], "warnText", where), r.textOf(entry[1], "warnText", where));
        }
    }
    return c;
}

std::vector<RaidConfig::WaveGroup> RaidConfig::wave(int n) const {
    std::vector<WaveGroup> out;
    for (const auto& g : monsters)
        if (g.wave == n) out.push_back(g);
    return out;
}

std::string RaidConfig::warningText(int warning) const {
    for (const auto& [n, text] : warnText)
        if (n == warning) return text;
    return {};
}

const ContentTable<RaidConfig>* raidTableOfType(int type) {
    switch (type) {
    case 1: return &data_raidConfigs;
    case 2: return &data_raid_JConfigs;
    case 3: return &data_raid_WConfigs;
    default: return nullptr;
    }
}

bool loadRaidTables() {
    clearRaidTables();
    const std::pair<const char*, ContentTable<RaidConfig>*> files[] = {
        {"data/data_raid.json", &raids}, {"data/data_raid_J.json", &raidsJ}, {"data/data_raid_W.json", &raidsW}};
    try {
        for (const auto& [file, table] : files)
            ContentReader::forEachRecord(file, table->name(),
                                         [table](const ContentReader& r) { table->add(RaidConfig::read(r)); });
    } catch (const ContentError&) {
        clearRaidTables();
        return false;
    }
    return true;
}

void clearRaidTables() {
    raids.clear();
    raidsJ.clear();
    raidsW.clear();
}
