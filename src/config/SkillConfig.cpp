#include "config/SkillConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<SkillConfig> registry("data_skillConfigs");
} // namespace

const ContentTable<SkillConfig>& data_skillConfigs = registry;

void skillConfig(SkillConfig record) { registry.add(std::move(record)); }
void clearSkillConfigs() { registry.clear(); }

SkillConfig SkillConfig::read(const ContentReader& r) {
    SkillConfig s;
    s.id = r.id();
    s.name = r.text("name");
    s.Info = r.text("Info");
    s.damage = r.number("damage");
    s.cd = r.number("cd");
    s.Png = r.text("Png");
    s.Type = r.whole("Type");
    s.skillType = r.whole("skillType");
    s.Range = r.numberOrList("Range");
    s.positional = r.numbersOrEmpty("positional");
    s.FortDamage = r.number("FortDamage");
    s.FortType = r.number("FortType");
    s.FortSpec = r.number("FortSpec");
    s.FortcdLift = r.number("FortcdLift");
    s.FortcdReduce = r.number("FortcdReduce");
    s.FrontUndead = r.number("FrontUndead");
    s.Repair = r.number("Repair");
    s.SearchAwardDouble = r.number("SearchAwardDouble");
    s.SkillcdLift = r.number("SkillcdLift");
    s.Undead = r.number("Undead");
    s.UpBunkerDamage = r.number("UpBunkerDamage");
    s.UpSearchforce = r.number("UpSearchforce");
    s.UpSkillDamage = r.number("UpSkillDamage");
    return s;
}
