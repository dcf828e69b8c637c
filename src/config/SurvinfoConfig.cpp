#include "config/SurvinfoConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<SurvinfoConfig> registry("data_survinfoConfigs");
} // namespace

const ContentTable<SurvinfoConfig>& data_survinfoConfigs = registry;

void survinfoConfig(SurvinfoConfig record) { registry.add(std::move(record)); }
void clearSurvinfoConfigs() { registry.clear(); }

SurvinfoConfig SurvinfoConfig::read(const ContentReader& r) {
    SurvinfoConfig s;
    s.id = r.id();
    s.name = r.text("name");
    s.info = r.text("info");
    s.png = r.text("png");
    return s;
}
