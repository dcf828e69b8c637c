#include "config/GuideUIConfig.h"

namespace {
std::map<int, GuideUIConfig> registry;
} // namespace

const std::map<int, GuideUIConfig>& data_guideUIConfig = registry;

void guideUIConfig(GuideUIConfig record) {
    const int id = record.id;
    registry.insert_or_assign(id, std::move(record));
}

void clearGuideUIConfigs() { registry.clear(); }
