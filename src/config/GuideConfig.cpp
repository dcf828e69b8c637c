#include "config/GuideConfig.h"

namespace {
std::map<int, GuideConfig> registry;
} // namespace

const std::map<int, GuideConfig>& data_guideConfigs = registry;

void guideConfig(GuideConfig record) {
    const int id = record.stepid;
    registry.insert_or_assign(id, std::move(record));
}

void clearGuideConfigs() { registry.clear(); }
