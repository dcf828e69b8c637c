#include "config/GunConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<GunConfig> registry("data_gunConfigs");
} // namespace

const ContentTable<GunConfig>& data_gunConfigs = registry;

void gunConfig(GunConfig record) { registry.add(std::move(record)); }
void clearGunConfigs() { registry.clear(); }

GunConfig GunConfig::read(const ContentReader& r) {
    GunConfig g;
    g.id = r.id();
    g.name = r.text("name");
    g.damage = r.number("damage");
    g.updatedamage = r.numbers("updatedamage");
    g.speed = r.number("speed");
    g.updatespeed = r.number("updatespeed");
    g.through = r.number("through");
    g.updatethrough = r.numberOrList("updatethrough");
    g.quantum = r.number("quantum");
    g.updatequantum = r.number("updatequantum");
    g.cd = r.number("cd");
    g.updatecooldown = r.number("updatecooldown");
    g.Range = r.numberOrList("Range");
    g.updaterange = r.numberOrList("updaterange");
    g.updatedollarArray = r.wholes("updatedollarArray");
    g.undategold = r.wholes("undategold");
    g.updatedollar = r.optionalWholes("updatedollar");
    g.superheat = r.number("superheat");
    g.superheatcd = r.number("superheatcd");
    g.unlockdollar = r.whole("unlockdollar");
    g.unlockgold = r.whole("unlockgold");
    g.Finalupdate = r.text("Finalupdate");
    g.info = r.text("info");
    g.model = r.text("model");
    g.Sound = r.text("Sound");
    return g;
}
