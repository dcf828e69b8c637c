#include "config/LogUIConfig.h"

#include "config/ContentReader.h"

namespace {
ContentTable<LogUIConfig> registry("data_logUIConfigs");

std::string optionalText(const ContentReader& r, const std::string& key) {
    return r.has(key) ? r.text(key) : std::string();
}
} // namespace

const ContentTable<LogUIConfig>& data_logUIConfigs = registry;

void logUIConfig(LogUIConfig record) { registry.add(std::move(record)); }
void clearLogUIConfigs() { registry.clear(); }

LogUIConfig LogUIConfig::read(const ContentReader& r) {
    LogUIConfig c;
    c.id = r.id();
    c.logID_o = optionalText(r, "logID_o");
    c.logID_c = optionalText(r, "logID_c");
    c.name = optionalText(r, "name");
    return c;
}
