/*
 * Reads result-text records into a registry that other code sees through a const reference.
 * Records get in through endinfoConfig() and are dropped by clearEndinfoConfigs().
 */
#include "config/EndinfoConfig.h"

#include "config/ContentReader.h"

#include <vector>

namespace {
ContentTable<EndinfoConfig> registry("data_endinfoConfigs");
} // namespace

const ContentTable<EndinfoConfig>& data_endinfoConfigs = registry;

void endinfoConfig(EndinfoConfig record) { registry.add(std::move(record)); }
void clearEndinfoConfigs() { registry.clear(); }

EndinfoConfig EndinfoConfig::read(const ContentReader& r) {
    EndinfoConfig e;
    e.id = r.id();
    e.info = r.texts("info");

    const std::string key = "condition";
    const auto& v = r.field(key);
    if (!v.is_array()) r.fail(key, "is not a list");
    std::vector<Condition> conditions;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::string where = "entry " + std::to_string(i + 1);
        const auto& c = v[i];
        // The order matters: indexing a const JSON object by an absent key is undefined, so
        // contains() comes before c["value"].
        if (!c.is_object() || !c.contains("key") || !c.contains("sign") || !c.contains("value") ||
            !c["value"].is_number()) {
            r.fail(key, where + " is not a {key, sign, value} triple");
        }
        // textOf() still refuses a key or sign that is not text; the value was checked above.
        conditions.push_back({r.textOf(c["key"], key, where + " key"), r.textOf(c["sign"], key, where + " sign"),
                              c["value"].get<double>()});
    }
    e.condition = ContentList<Condition>(r.fieldName(key), std::move(conditions));
    return e;
}
