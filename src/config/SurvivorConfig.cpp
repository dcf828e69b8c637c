#include "config/SurvivorConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<SurvivorConfig> registry("data_survivorConfigs");
} // namespace

const ContentTable<SurvivorConfig>& data_survivorConfigs = registry;

void survivorConfig(SurvivorConfig record) { registry.add(std::move(record)); }
void clearSurvivorConfigs() { registry.clear(); }

int survivorIdOfSlot(int slot) {
    if (slot < 1 || slot > 8) ContentError::raise("there is no hero slot " + std::to_string(slot));
    // Survivor ids skip 5.
    return slot <= 4 ? slot : slot + 1;
}

SurvivorConfig SurvivorConfig::read(const ContentReader& r) {
    SurvivorConfig s;
    s.id = r.id();
    s.name = r.text("name");
    s.info = r.text("info");
    s.icon = r.text("icon");
    s.png = r.text("png");
    s.forcevalue = r.whole("forcevalue");
    s.explorevalue = r.whole("explorevalue");
    s.unlockdollar = r.whole("unlockdollar");
    s.unlockgold = r.whole("unlockgold");
    s.skillID = r.wholes("skillID");
    s.skillpng = r.text("skillpng");
    s.sound = r.text("sound");
    return s;
}
