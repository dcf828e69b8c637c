#include "config/ItemConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<ItemConfig> registry("data_itemConfigs");
} // namespace

const ContentTable<ItemConfig>& data_itemConfigs = registry;

void itemConfig(ItemConfig record) { registry.add(std::move(record)); }
void clearItemConfigs() { registry.clear(); }

ItemConfig ItemConfig::read(const ContentReader& r) {
    ItemConfig c;
    c.id = r.id();
    c.name = r.text("name");
    c.effect = r.text("effect");
    c.costtype = r.whole("costtype");
    c.dollar = r.whole("dollar");
    c.gold = r.whole("gold");
    c.png = r.text("png");
    c.item = r.numbers("item");
    c.positional = r.numbersOrEmpty("positional");
    c.damage = r.optionalNumber("damage");
    c.FortDamage = r.optionalNumber("FortDamage");
    c.FortType = r.optionalNumber("FortType");
    c.bloodup = r.optionalNumber("bloodup");
    c.award = r.optionalNumber("award");
    c.liftcd = r.optionalNumber("liftcd");
    c.Range = r.optionalNumber("Range");
    c.cd = r.optionalNumber("cd");
    c.type = r.optionalNumber("type");
    return c;
}
