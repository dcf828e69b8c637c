#pragma once
// Reads the records of one content file. A content file is a JSON array with
// one object per record, fields named as the game names them. Every fault
// (missing or unreadable file, a record that is not an object, a missing field
// or one of the wrong kind) prints one console line that names the file, the
// record and the field, then throws ContentError.
#include "config/ContentList.h"
#include "config/NumberOrList.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

class ContentReader {
public:
    ContentReader(std::string file, std::string registry, const nlohmann::json& record, int position);

    // Loads `file` (an asset name such as "data/data_item.json") and calls
    // `read` once per record, in file order.
    static void forEachRecord(const std::string& file, const std::string& registry,
                              const std::function<void(const ContentReader&)>& read);
    // Reads and parses `file`.
    static nlohmann::json load(const std::string& file);

    int id() const { return id_; }
    bool has(const std::string& key) const;

    int whole(const std::string& key) const;
    double number(const std::string& key) const;
    std::string text(const std::string& key) const;
    ContentList<double> numbers(const std::string& key) const;
    ContentList<int> wholes(const std::string& key) const;
    ContentList<std::string> texts(const std::string& key) const;
    // A number, or a list of numbers.
    NumberOrList<double> numberOrList(const std::string& key) const;

    // Fields that only some rows carry: nullopt when the record leaves them out.
    std::optional<double> optionalNumber(const std::string& key) const;
    std::optional<ContentList<int>> optionalWholes(const std::string& key) const;
    // An empty list when the record leaves the field out.
    ContentList<double> numbersOrEmpty(const std::string& key) const;

    // The field as written, for tables with their own shapes.
    const nlohmann::json& field(const std::string& key) const;

    // Error-line names: "data_gunConfigs[1].updatedamage".
    std::string fieldName(const std::string& key) const;
    // Reports a fault in one field of this record.
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;

    // Converters for values inside a field (`where` names the value in errors).
    int wholeOf(const nlohmann::json& value, const std::string& key, const std::string& where) const;
    std::string textOf(const nlohmann::json& value, const std::string& key, const std::string& where) const;
    ContentList<int> wholesOf(const nlohmann::json& value, const std::string& key, const std::string& name) const;

private:
    std::string file_;
    std::string registry_;
    const nlohmann::json& record_;
    int position_;
    int id_ = 0;
};
