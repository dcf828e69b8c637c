#include "config/LogConfig.h"

namespace {
std::map<std::string, LogConfig> registry;
} // namespace

const std::map<std::string, LogConfig>& data_logConfigs = registry;

void logConfig(LogConfig record) {
    std::string id = record.id;
    registry.insert_or_assign(std::move(id), std::move(record));
}

void clearLogConfigs() { registry.clear(); }

const LogConfig* findLogConfig(const std::string& id) {
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : &it->second;
}
