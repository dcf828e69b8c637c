/*
 * Keeps the texts in one process-wide map keyed by row and language, and the chosen language index
 * in the key-value store.
 */
#include "ui/component/languages.h"

#include "engine/Console.h"
#include "engine/KeyValueStore.h"

namespace {
std::map<std::pair<int, int>, languages::Entry>& table() {
    // Built on the first call, so rows may be set even during static initialisation.
    static std::map<std::pair<int, int>, languages::Entry> t;
    return t;
}
constexpr const char* kLanguageKey = "language";
} // namespace

void languages::set(int row, int language, Entry entry) { table()[{row, language}] = std::move(entry); }

languages::Entry languages::get(int row, int language) {
    // Uses find, as operator[] would insert an empty entry and make has() answer true for a
    // missing row.
    auto it = table().find({row, language});
    if (it == table().end()) {
        eng::Console::print("languages: no text for row " + std::to_string(row) + " in language " +
                            std::to_string(language));
        return {};
    }
    return it->second;
}

bool languages::has(int row, int language) { return table().count({row, language}) > 0; }

void languages::clear() { table().clear(); }

int languages::current() { return int(eng::KeyValueStore::shared().getInt(kLanguageKey, 0)); }

// Stores the index and tells no widget; readers see it at their next current().
void languages::setCurrent(int language) { eng::KeyValueStore::shared().setInt(kLanguageKey, language); }
