/*
 * Turns parse failures into nullopt for callers, with loadAsset feeding parse, and routes table
 * output through a scan and, if needed, a rewritten copy before dump.
 */
#include "engine/Json.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"

namespace eng {

namespace {

// Lets dumpTable skip the copy when nothing needs rewriting; an empty object has no items to visit
// and gives false.
bool holdsEmptyArray(const nlohmann::json& j) {
    if (j.is_array() && j.empty()) return true;
    if (!j.is_structured()) return false;
    for (const auto& item : j) {
        if (holdsEmptyArray(item)) return true;
    }
    return false;
}

// A copy with every empty array turned into an empty object.
nlohmann::json asTables(const nlohmann::json& j) {
    if (j.is_array()) {
        if (j.empty()) return nlohmann::json::object();
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : j) out.push_back(asTables(item));
        return out;
    }
    if (j.is_object()) {
        nlohmann::json out = nlohmann::json::object();
        for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = asTables(it.value());
        return out;
    }
    return j;
}

} // namespace

std::optional<nlohmann::json> Json::parse(const std::string& text, const std::string& what) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Console::print("json: cannot read " + what + ": " + e.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Json::loadAsset(const std::string& name) {
    auto text = FileUtils::readText(name, FileKind::Table);
    if (!text) {
        Console::print("json: missing asset " + name);
        return std::nullopt;
    }
    return parse(*text, name);
}

std::string Json::dump(const nlohmann::json& j) {
    // Indent -1 keeps the text on one line; the default error handler would throw on invalid
    // UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::dumpTable(const nlohmann::json& j) {
    // A null is not structured, so the scan below would miss it and dump would write null.
    if (j.is_null()) return "{}";
    // For example {"a":[],"b":[1]} is copied and comes out as {"a":{},"b":[1]}.
    return holdsEmptyArray(j) ? dump(asTables(j)) : dump(j);
}

} // namespace eng
