/*
 * Looks a number up in a config table to get a log id and passes that id on with a value. Both log
 * calls return early when the row or the id is missing, so an empty id never reaches addLog. One
 * static instance serves direct callers and the shared pointer alike.
 */
#include "manager/LogManager.h"

#include "config/LogPlayerConfig.h"
#include "config/LogUIConfig.h"
#include "engine/Console.h"
#include "manager/LogServerManager.h"

LogManager& LogManager::getInstance() {
    static LogManager instance;
    return instance;
}

// Each call makes a new, independent pointer to the same object; the empty deleter is what lets
// several of them expire without harm.
std::shared_ptr<TelemetrySink> LogManager::sink() {
    // The manager lives for the whole run; the slot must not delete it.
    return std::shared_ptr<TelemetrySink>(&getInstance(), [](TelemetrySink*) {});
}

void LogManager::logUI(int uid, int kind) {
    const LogUIConfig* row = data_logUIConfigs.find(uid);
    if (!row) {
        eng::Console::printf("LogManager:logUI no log row for screen %d", uid);
        return;
    }
    const std::string& logId = kind == 1 ? row->logID_o : row->logID_c;
    if (logId.empty()) {
        eng::Console::printf("LogManager:logUI screen %d has no log id for %s", uid, kind == 1 ? "open" : "close");
        return;
    }
    eng::Console::print("LogManager:logUI " + logId);
    LogServerManager::getInstance().addLog(logId, 1);
}

void LogManager::logPlayer(int event, int value) {
    const LogPlayerConfig* row = data_logPlayerConfigs.find(event);
    if (!row) {
        eng::Console::printf("LogManager:logPlayer no log row for event %d", event);
        return;
    }
    if (row->logID_o.empty()) {
        eng::Console::printf("LogManager:logPlayer event %d has no log id", event);
        return;
    }
    eng::Console::printf("LogManager:logPlayer %s %d", row->logID_o.c_str(), value);
    LogServerManager::getInstance().addLog(row->logID_o, value);
}
