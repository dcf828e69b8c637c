#pragma once
// Thin helpers over nlohmann::json: parsing that reports instead of throwing,
// and a writer that follows the game's rule for empty tables.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace eng {

class Json {
public:
    // Parses text; on error prints a console line naming `what` (a file or
    // key name) and returns nullopt.
    static std::optional<nlohmann::json> parse(const std::string& text, const std::string& what);
    // Reads an asset through FileUtils and parses it; a missing file or a
    // broken one gives a console line and nullopt.
    static std::optional<nlohmann::json> loadAsset(const std::string& name);

    // Compact text. Invalid UTF-8 in strings is replaced, never thrown on.
    static std::string dump(const nlohmann::json& j);
    // Like dump, but a table that is empty is written as "{}": null, an
    // empty array and an empty object at the top, and every empty array
    // nested inside, all come out as "{}".
    static std::string dumpTable(const nlohmann::json& j);
};

} // namespace eng
