/*
 * Turns two JSON files into the in-memory tables the tutorial runs on. Each row goes through a
 * reader that builds a whole record out of typed field helpers. A helper throws on the first
 * fault, and the row loop catches it, so a record reaches its table complete or not at all. Both
 * tables are cleared before either file is read, and a failure in one file does not stop the other
 * from loading.
 */
#include "manager/GuideTables.h"

#include "config/ContentError.h"
#include "config/ContentReader.h"
#include "config/GuideConfig.h"
#include "config/GuideUIConfig.h"
#include "engine/Console.h"
#include "manager/GuideCalls.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

using nlohmann::json;

const char* const kTriggerFile = "data/data_guideConfig.json";
const char* const kSequenceFile = "data/data_guideUIConfig.json";

// A fault in one record: the message says which field and why.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives nothing both when the load fails and when the top level is not a list. An empty list still
// counts as a successful read, with no rows to file.
std::optional<json> readRows(const char* file) {
    try {
        json doc = ContentReader::load(file);
        if (doc.is_array()) return doc;
        eng::Console::print(std::string(file) + ": expected a list of records");
    } catch (const ContentError&) {
        // The reader has printed what went wrong.
    }
    return std::nullopt;
}

// A JSON null counts as a missing key, so an optional field written as null takes its default. The
// pointer refers into `o` and must not outlive it.
const json* find(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() || it->is_null() ? nullptr : &*it;
}

int wholeOf(const json& o, const char* key, bool required, int fallback = 0) {
    const json* v = find(o, key);
    if (!v) {
        if (required) throw BadRecord(std::string("has no whole `") + key + "`");
        return fallback;
    }
    // The test is on the JSON type, not the value: 3 passes, while 3.0 is parsed as floating point
    // and throws.
    if (!v->is_number_integer()) throw BadRecord(std::string("`") + key + "` is not a whole number");
    return v->get<int>();
}

double numberOf(const json& o, const char* key, double fallback) {
    const json* v = find(o, key);
    if (!v) return fallback;
    if (!v->is_number()) throw BadRecord(std::string("`") + key + "` is not a number");
    return v->get<double>();
}

std::optional<double> optionalNumber(const json& o, const char* key) {
    // Checked here so that an absent field stays distinct from an explicit 0; the fallback passed
    // on the next line is therefore never used.
    if (!find(o, key)) return std::nullopt;
    return numberOf(o, key, 0);
}

// `required` guards against a missing or null key only; an explicit "" passes even then.
std::string textOf(const json& o, const char* key, bool required = false) {
    const json* v = find(o, key);
    if (!v) {
        if (required) throw BadRecord(std::string("has no text `") + key + "`");
        return {};
    }
    if (!v->is_string()) throw BadRecord(std::string("`") + key + "` is not a text");
    return v->get<std::string>();
}

bool boolOf(const json& o, const char* key, bool fallback) {
    const json* v = find(o, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw BadRecord(std::string("`") + key + "` is not true or false");
    return v->get<bool>();
}

ScreenData dataOf(const json& v) {
    // Integers must be tested before numbers in general, because is_number() is true for them too:
    // 5 stays an int, 5.0 becomes a double.
    if (v.is_number_integer()) return ScreenData(v.get<int>());
    if (v.is_number()) return ScreenData(v.get<double>());
    if (v.is_string()) return ScreenData(v.get<std::string>());
    if (v.is_boolean()) return ScreenData(v.get<bool>());
    if (v.is_array()) {
        ScreenData::List items;
        for (const auto& e : v) items.push_back(dataOf(e));
        return ScreenData::list(std::move(items));
    }
    // Null and objects end up here as an empty value. Inside a list they still take a place, so
    // [1, null, 3] keeps 3 as the third item.
    return {};
}

// {x, y} or [x, y].
eng::Vec2 pointOf(const json& v) {
    // The contains() tests must come first: indexing a const JSON object with a missing key is
    // undefined.
    if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number())
        return {v["x"].get<float>(), v["y"].get<float>()};
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
        return {v[0].get<float>(), v[1].get<float>()};
    throw BadRecord("a point is not {x, y}");
}

// An absent `condition` or `action` leaves that list empty, but one bad entry in either throws and
// so rejects the whole trigger.
GuideConfig readTrigger(const json& row) {
    if (!row.is_object()) throw BadRecord("is not an object");
    GuideConfig c;
    c.stepid = wholeOf(row, "stepid", true);
    c.keyevent = textOf(row, "keyevent", true);
    c.savestep = boolOf(row, "savestep", false);
    if (const json* conds = find(row, "condition")) {
        if (!conds->is_array()) throw BadRecord("`condition` is not a list");
        for (const auto& e : *conds) {
            if (!e.is_object()) throw BadRecord("a condition is not an object");
            GuideCondition k;
            // Read before the value so that the message about a bad `value` can name the
            // condition.
            k.key = textOf(e, "key", true);
            k.sign = textOf(e, "sign", true);
            const json* value = find(e, "value");
            if (!value || !(value->is_number() || value->is_boolean()))
                throw BadRecord("condition on `" + k.key + "` has no number or boolean `value`");
            // Booleans become 1.0 or 0.0, so a condition holds one numeric type whichever way the
            // file wrote it.
            k.value = value->is_boolean() ? (value->get<bool>() ? 1.0 : 0.0) : value->get<double>();
            c.condition.push_back(std::move(k));
        }
    }
    if (const json* acts = find(row, "action")) {
        if (!acts->is_array()) throw BadRecord("`action` is not a list");
        for (const auto& e : *acts) {
            if (!e.is_object()) throw BadRecord("an action is not an object");
            GuideAction a;
            // None of the three texts is required; a missing one reads as "".
            a.type = textOf(e, "type");
            a.dlg = textOf(e, "dlg");
            a.name = textOf(e, "name");
            if (const json* para = find(e, "para")) {
                if (!para->is_array()) throw BadRecord("`para` is not a list");
                a.para = dataOf(*para);
            }
            c.action.push_back(std::move(a));
        }
    }
    return c;
}

// Names are bound while loading, not when the step runs. No `callback` gives an empty function,
// which is no fault here; one that cannot be bound throws with the binder's reason.
GuideCalls::Fn callbackOf(const json& o) {
    const json* v = find(o, "callback");
    if (!v) return {};
    std::string error;
    auto fn = GuideCalls::bindList(*v, error);
    if (!fn) throw BadRecord("`callback`: " + error);
    return fn;
}

GuideItem readItem(const json& e) {
    if (!e.is_object()) throw BadRecord("an item is not an object");
    GuideItem it;
    it.step = wholeOf(e, "step", true);
    it.gtype = textOf(e, "gtype", true);
    it.filePath = textOf(e, "filePath");
    it.text = textOf(e, "text");
    it.fontFile = textOf(e, "fontFile");
    it.createName = textOf(e, "createName");
    it.actionName = textOf(e, "actionName");
    it.content = textOf(e, "content");
    if (const json* pts = find(e, "points")) {
        if (!pts->is_array()) throw BadRecord("`points` is not a list");
        for (const auto& p : *pts) it.points.push_back(pointOf(p));
    }
    if (const json* p = find(e, "point")) it.point = pointOf(*p);
    // Speed, rotation and font size stay unset when absent, whereas `time` and `repeatTimes` fall
    // back to 0.
    it.speed = optionalNumber(e, "speed");
    it.repeatTimes = wholeOf(e, "repeatTimes", false, 0);
    it.rotation = optionalNumber(e, "rotation");
    it.autoNext = boolOf(e, "autoNext", false);
    it.time = numberOf(e, "time", 0);
    it.clickJump = boolOf(e, "clickJump", false);
    if (const json* c = find(e, "color")) {
        auto channel = [&](const char* k, int i) -> int {
            // Accepts {r, g, b} or a list by position; the size test keeps a short list from being
            // indexed past its end, and list entries after the third are ignored.
            const json* ch = c->is_object() ? find(*c, k) : (c->is_array() && c->size() > size_t(i) ? &(*c)[i] : nullptr);
            if (!ch || !ch->is_number()) throw BadRecord("`color` needs r, g and b");
            // Fractions are cut before clamping: 12.7 gives 12, 300 gives 255 and -5 gives 0, so
            // the narrowing to uint8_t below cannot wrap.
            return std::clamp(ch->get<int>(), 0, 255);
        };
        it.color = eng::Color3B(uint8_t(channel("r", 0)), uint8_t(channel("g", 1)), uint8_t(channel("b", 2)));
    }
    it.fontSize = optionalNumber(e, "fontSize");
    it.callback = callbackOf(e);
    // callbackOf accepts a missing function, so the item type that needs one is checked here.
    if (it.gtype == "callback" && !it.callback) throw BadRecord("a \"callback\" item has no `callback`");
    return it;
}

GuideUIConfig readSequence(const json& row) {
    if (!row.is_object()) throw BadRecord("is not an object");
    GuideUIConfig s;
    s.id = wholeOf(row, "id", true);
    s.totalSteps = wholeOf(row, "totalSteps", false, 0);
    if (const json* steps = find(row, "steps")) {
        if (!steps->is_array()) throw BadRecord("`steps` is not a list");
        // A throw from any item leaves this function before the sequence is returned, so no
        // shortened sequence is ever filed.
        for (const auto& e : *steps) s.steps.push_back(readItem(e));
    }
    s.callback = callbackOf(row);
    return s;
}

template <class Read, class File>
void loadRows(const json& rows, const char* file, Read read, File file_) {
    // Counts from 1 and advances after a rejected row too, so if the second of three rows is
    // broken, it is reported as record 2 and the next is still 3.
    int position = 1;
    for (const auto& row : rows) {
        try {
            // Filing sits inside the try as well, and the handler takes any std::exception, so an
            // error from the JSON library or from filing costs one row, not the load.
            file_(read(row));
        } catch (const std::exception& e) {
            eng::Console::print(std::string(file) + ": record " + std::to_string(position) + " " + e.what() +
                                ", left out");
        }
        ++position;
    }
}

} // namespace

// The result reflects the files only: rows left out do not make it false.
bool loadGuideTables() {
    clearGuideTables();
    bool ok = true;
    if (auto rows = readRows(kSequenceFile)) {
        loadRows(*rows, kSequenceFile, readSequence, guideUIConfig);
    } else {
        ok = false;
    }
    if (auto rows = readRows(kTriggerFile)) {
        loadRows(*rows, kTriggerFile, readTrigger, guideConfig);
    } else {
        ok = false;
    }
    return ok;
}

void clearGuideTables() {
    clearGuideConfigs();
    clearGuideUIConfigs();
}
