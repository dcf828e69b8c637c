#include "config/MonsterConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<MonsterConfig> registry("data_monsterConfigs");
} // namespace

const ContentTable<MonsterConfig>& data_monsterConfigs = registry;

void monsterConfig(MonsterConfig record) { registry.add(std::move(record)); }
void clearMonsterConfigs() { registry.clear(); }

MonsterConfig MonsterConfig::read(const ContentReader& r) {
    MonsterConfig m;
    m.id = r.id();
    m.monsterType = r.text("monsterType");
    m.moveSpeed = r.number("moveSpeed");
    m.blood = r.number("blood");
    m.damage = r.number("damage");
    m.scale = r.number("scale");
    m.animateSpeed = r.number("animateSpeed");
    m.Rrewarddollar = r.number("Rrewarddollar");
    m.name = r.text("name");
    m.Rrewardgold = r.number("Rrewardgold");
    m.attackTime = r.number("attackTime");
    m.attackType = r.number("attackType");
    m.monsterColor = r.number("monsterColor");
    m.attcksound = r.text("attcksound");
    m.deathsound = r.text("deathsound");
    m.bulletmod = r.text("bulletmod");
    m.info = r.text("info");
    m.model = r.text("model");
    m.dropItemID = r.numbers("dropItemID");
    return m;
}
