#include "config/TipList.h"

#include "config/ContentError.h"
#include "config/ContentReader.h"

#include <vector>

namespace {
const char* const kTipFile = "data/info.json";
ContentList<std::string> tips("info", {});
} // namespace

const ContentList<std::string>& info = tips;

void loadTipList() {
    const nlohmann::json doc = ContentReader::load(kTipFile);
    if (!doc.is_array()) ContentError::raise(std::string(kTipFile) + ": expected a list of texts");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (!doc[i].is_string()) {
            ContentError::raise(std::string(kTipFile) + ": entry " + std::to_string(i + 1) + " is not a text");
        }
        texts.push_back(doc[i].get<std::string>());
    }
    tips = ContentList<std::string>("info", std::move(texts));
}

void clearTipList() { tips = ContentList<std::string>("info", {}); }
