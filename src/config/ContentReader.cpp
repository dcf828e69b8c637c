/*
 * Turns one JSON content file into checked, typed values. forEachRecord() loads the file and hands
 * the callback a reader for each record in turn; the constructor checks the id, and the callback
 * then asks for fields by name. The getters look the field up and check its kind, and a fault ends
 * in a throw, so a returned value has passed its checks. A reader only refers to its record inside
 * the parsed document, so it must not be kept after the callback returns.
 */
#include "config/ContentReader.h"

#include "config/ContentError.h"
#include "engine/FileUtils.h"

#include <cmath>
#include <vector>

namespace {

// Accepts 3 and 3.0 but not 3.5 or the text "3". The finite test is needed because infinity equals
// its own floor.
bool isWhole(const nlohmann::json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

} // namespace

ContentReader::ContentReader(std::string file, std::string registry, const nlohmann::json& record,
                             int position)
    : file_(std::move(file)), registry_(std::move(registry)), record_(record), position_(position) {
    if (!record_.is_object()) {
        ContentError::raise(file_ + ": record " + std::to_string(position_) + " is not an object");
    }
    auto it = record_.find("id");
    if (it == record_.end() || !isWhole(*it)) {
        ContentError::raise(file_ + ": record " + std::to_string(position_) + " has no whole-number `id`");
    }
    const double id = it->get<double>();
    // Checked while still a double, since converting a value outside the int range is undefined.
    // The error names the position because id_ is not set yet.
    if (id < -2147483648.0 || id > 2147483647.0) {
        ContentError::raise(file_ + ": record " + std::to_string(position_) + " has an `id` out of range");
    }
    id_ = static_cast<int>(id);
}

nlohmann::json ContentReader::load(const std::string& file) {
    auto text = eng::FileUtils::readText(file, eng::FileKind::Table);
    if (!text) ContentError::raise("content table missing: " + file);
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        ContentError::raise("content table unreadable: " + file + ": " + e.what());
    }
}

// Records are passed on one at a time, so a fault in the third comes after the callback has
// already had the first two. With an empty list the callback is not called.
void ContentReader::forEachRecord(const std::string& file, const std::string& registry,
                                  const std::function<void(const ContentReader&)>& read) {
    const nlohmann::json doc = load(file);
    if (!doc.is_array()) ContentError::raise(file + ": expected a list of records");
    int position = 1;
    for (const auto& record : doc) {
        read(ContentReader(file, registry, record, position));
        ++position;
    }
}

// Uses the id, not the place in the file. Lists carry this name, so a bad position asked for later
// still tells which field it was.
std::string ContentReader::fieldName(const std::string& key) const {
    return registry_ + "[" + std::to_string(id_) + "]." + key;
}

void ContentReader::fail(const std::string& key, const std::string& what) const {
    ContentError::raise(file_ + ": record " + std::to_string(position_) + " (id " + std::to_string(id_) +
                        "): field `" + key + "` " + what);
}

bool ContentReader::has(const std::string& key) const { return record_.contains(key); }

const nlohmann::json& ContentReader::field(const std::string& key) const {
    auto it = record_.find(key);
    // fail() does not return, so the line below runs only with a field that was found.
    if (it == record_.end()) fail(key, "is missing");
    return *it;
}

int ContentReader::wholeOf(const nlohmann::json& v, const std::string& key, const std::string& where) const {
    if (!isWhole(v)) fail(key, where + " is not a whole number");
    const double d = v.get<double>();
    if (d < -2147483648.0 || d > 2147483647.0) fail(key, where + " is out of range");
    return static_cast<int>(d);
}

std::string ContentReader::textOf(const nlohmann::json& v, const std::string& key, const std::string& where) const {
    if (!v.is_string()) fail(key, where + " is not a text");
    return v.get<std::string>();
}

// Takes the list's name apart from the key, so a list nested inside a field can have its own. [3,
// 4.0] becomes 3 and 4; one bad entry fails the whole list and is reported by its place, counted
// from 1.
ContentList<int> ContentReader::wholesOf(const nlohmann::json& v, const std::string& key,
                                         const std::string& name) const {
    if (!v.is_array()) fail(key, "is not a list");
    std::vector<int> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(wholeOf(v[i], key, "entry " + std::to_string(i + 1)));
    return ContentList<int>(name, std::move(out));
}

int ContentReader::whole(const std::string& key) const { return wholeOf(field(key), key, "value"); }

double ContentReader::number(const std::string& key) const {
    const auto& v = field(key);
    if (!v.is_number()) fail(key, "is not a number");
    return v.get<double>();
}

std::string ContentReader::text(const std::string& key) const { return textOf(field(key), key, "value"); }

ContentList<double> ContentReader::numbers(const std::string& key) const {
    const auto& v = field(key);
    if (!v.is_array()) fail(key, "is not a list");
    std::vector<double> out;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(key, "entry " + std::to_string(i + 1) + " is not a number");
        out.push_back(v[i].get<double>());
    }
    return ContentList<double>(fieldName(key), std::move(out));
}

ContentList<int> ContentReader::wholes(const std::string& key) const {
    return wholesOf(field(key), key, fieldName(key));
}

ContentList<std::string> ContentReader::texts(const std::string& key) const {
    const auto& v = field(key);
    if (!v.is_array()) fail(key, "is not a list");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < v.size(); ++i) out.push_back(textOf(v[i], key, "entry " + std::to_string(i + 1)));
    return ContentList<std::string>(fieldName(key), std::move(out));
}

NumberOrList<double> ContentReader::numberOrList(const std::string& key) const {
    const auto& v = field(key);
    if (v.is_number()) return NumberOrList<double>(fieldName(key), v.get<double>());
    if (!v.is_array()) fail(key, "is neither a number nor a list");
    return NumberOrList<double>(numbers(key));
}

std::optional<double> ContentReader::optionalNumber(const std::string& key) const {
    // Only a field left out gives nullopt. One that is present but null or of the wrong kind still
    // raises a fault in number().
    if (!has(key)) return std::nullopt;
    return number(key);
}

std::optional<ContentList<int>> ContentReader::optionalWholes(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    return wholes(key);
}

ContentList<double> ContentReader::numbersOrEmpty(const std::string& key) const {
    // The empty list still gets the field's name, so at(1) on it raises a fault that names the
    // field.
    if (!has(key)) return ContentList<double>(fieldName(key), {});
    return numbers(key);
}
