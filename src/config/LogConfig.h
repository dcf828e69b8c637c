#pragma once
// The log ids: every id the telemetry files a record under, with the queue it
// goes to (`logType` "a", "b" or "c") and the seconds to the next upload once
// a record of it is filed (`logInterval`). Keyed by the log id text ("id_1").
#include <map>
#include <string>

class ContentReader;

struct LogConfig {
    std::string id;
    std::string logType;
    double logInterval = 0;
};

extern const std::map<std::string, LogConfig>& data_logConfigs;
// Stores a row under its own id; a later row with the same id replaces it.
void logConfig(LogConfig record);
void clearLogConfigs();
const LogConfig* findLogConfig(const std::string& id);
