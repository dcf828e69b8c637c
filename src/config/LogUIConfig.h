#pragma once
// The screens that report their visits: keyed by the screen's telemetry id
// `uid`; `logID_o` is filed when the screen opens, `logID_c` when it closes.
// Either may be empty. `name` is a label for people reading the table.
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct LogUIConfig {
    int id = 0;
    std::string logID_o;
    std::string logID_c;
    std::string name;

    static LogUIConfig read(const ContentReader& r);
};

extern const ContentTable<LogUIConfig>& data_logUIConfigs;
void logUIConfig(LogUIConfig record);
void clearLogUIConfigs();
