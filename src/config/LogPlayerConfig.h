#pragma once
// The numbered player events that are reported: keyed by the event number;
// `logID_o` is the log id filed with the value the producer passes (may be
// empty).
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct LogPlayerConfig {
    int id = 0;
    std::string logID_o;

    static LogPlayerConfig read(const ContentReader& r);
};

extern const ContentTable<LogPlayerConfig>& data_logPlayerConfigs;
void logPlayerConfig(LogPlayerConfig record);
void clearLogPlayerConfigs();
