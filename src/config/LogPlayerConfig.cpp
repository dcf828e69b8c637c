#include "config/LogPlayerConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<LogPlayerConfig> registry("data_logPlayerConfigs");
} // namespace

const ContentTable<LogPlayerConfig>& data_logPlayerConfigs = registry;

void logPlayerConfig(LogPlayerConfig record) { registry.add(std::move(record)); }
void clearLogPlayerConfigs() { registry.clear(); }

LogPlayerConfig LogPlayerConfig::read(const ContentReader& r) {
    LogPlayerConfig c;
    c.id = r.id();
    c.logID_o = r.has("logID_o") ? r.text("logID_o") : std::string();
    return c;
}
