#pragma once
// The result-text table: encouraging lines for the settlement screen (rows 1
// to 4). The `condition` triples describe when a row applies; the settlement
// screen picks the row by its own rule and never evaluates them.
#include "config/ContentList.h"
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct EndinfoConfig {
    struct Condition {
        std::string key;
        std::string sign;
        double value = 0;
        bool operator==(const Condition&) const = default;
    };

    int id = 0;
    ContentList<std::string> info;
    ContentList<Condition> condition;

    static EndinfoConfig read(const ContentReader& r);
};

extern const ContentTable<EndinfoConfig>& data_endinfoConfigs;
void endinfoConfig(EndinfoConfig record);
void clearEndinfoConfigs();
