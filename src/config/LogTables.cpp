#include "config/LogTables.h"

#include "config/ContentError.h"
#include "config/ContentReader.h"
#include "config/LogConfig.h"
#include "config/LogPlayerConfig.h"
#include "config/LogUIConfig.h"
#include "engine/Console.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

const char* const kLogFile = "data/data_logConfig.json";
const char* const kLogUIFile = "data/data_logUIConfig.json";
const char* const kLogPlayerFile = "data/data_logPlayerConfig.json";

// The file's list of rows, or nullopt after a console line.
std::optional<nlohmann::json> readRows(const char* file) {
    try {
        nlohmann::json doc = ContentReader::load(file);
        if (doc.is_array()) return doc;
        eng::Console::print(std::string(file) + ": expected a list of records");
    } catch (const ContentError&) {
        // The reader has printed what went wrong.
    }
    return std::nullopt;
}

std::optional<LogConfig> readLogRow(const nlohmann::json& row, int position) {
    auto bad = [&](const std::string& what) {
        eng::Console::print(std::string(kLogFile) + ": record " + std::to_string(position) + " " + what +
                            ", left out");
        return std::nullopt;
    };
    if (!row.is_object()) return bad("is not an object");
    auto id = row.find("id");
    if (id == row.end() || !id->is_string() || id->get<std::string>().empty()) return bad("has no text `id`");
    auto type = row.find("logType");
    if (type == row.end() || !type->is_string()) return bad("has no text `logType`");
    auto interval = row.find("logInterval");
    // A period of 0 would upload on every frame.
    if (interval == row.end() || !interval->is_number() || !(interval->get<double>() > 0))
        return bad("has no positive `logInterval`");
    return LogConfig{id->get<std::string>(), type->get<std::string>(), interval->get<double>()};
}

template <class Record>
void loadNumbered(const nlohmann::json& rows, const char* file, const char* registry, void (*registration)(Record)) {
    int position = 1;
    for (const auto& row : rows) {
        try {
            registration(Record::read(ContentReader(file, registry, row, position)));
        } catch (const ContentError&) {
            eng::Console::print(std::string(file) + ": record " + std::to_string(position) + " left out");
        }
        ++position;
    }
}

} // namespace

bool loadLogTables() {
    clearLogTables();
    bool ok = true;
    if (auto rows = readRows(kLogFile)) {
        int position = 1;
        for (const auto& row : *rows) {
            if (auto c = readLogRow(row, position)) logConfig(std::move(*c));
            ++position;
        }
    } else {
        eng::Console::print("log表格读取出错，查看文件");
        ok = false;
    }
    if (auto rows = readRows(kLogUIFile)) {
        loadNumbered<LogUIConfig>(*rows, kLogUIFile, "data_logUIConfigs", logUIConfig);
    } else {
        ok = false;
    }
    if (auto rows = readRows(kLogPlayerFile)) {
        loadNumbered<LogPlayerConfig>(*rows, kLogPlayerFile, "data_logPlayerConfigs", logPlayerConfig);
    } else {
        ok = false;
    }
    return ok;
}

void clearLogTables() {
    clearLogConfigs();
    clearLogUIConfigs();
    clearLogPlayerConfigs();
}
