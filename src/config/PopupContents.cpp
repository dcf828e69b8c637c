#include "config/PopupContents.h"

#include "config/ContentError.h"
#include "config/ContentReader.h"

#include <vector>

PopupContents PopupContents::read(const ContentReader& r) {
    const std::string key = "item";
    const auto& v = r.field(key);
    if (!v.is_array() || v.empty()) r.fail(key, "is not a non-empty list");

    PopupContents c;
    c.name_ = r.fieldName(key);
    if (!v[0].is_array()) {
        if (v.size() != 1) r.fail(key, "holds more than one element but no lists");
        c.text_ = v[0].is_string() ? v[0].get<std::string>() : v[0].dump();
        return c;
    }

    if (v.size() != 2 || !v[1].is_array()) r.fail(key, "is not a pair of lists (kinds, amounts)");
    if (v[0].size() != v[1].size()) r.fail(key, "has kinds and amounts of different lengths");
    c.isLists_ = true;
    c.kinds_ = r.wholesOf(v[0], key, c.name_ + " kinds");
    std::vector<NumberOrList<int>> amounts;
    for (std::size_t i = 0; i < v[1].size(); ++i) {
        const std::string where = c.name_ + " amount " + std::to_string(i + 1);
        const auto& a = v[1][i];
        if (a.is_array()) {
            amounts.emplace_back(r.wholesOf(a, key, where));
        } else {
            amounts.emplace_back(where, r.wholeOf(a, key, "amount " + std::to_string(i + 1)));
        }
    }
    c.amounts_ = ContentList<NumberOrList<int>>(c.name_ + " amounts", std::move(amounts));
    return c;
}

const std::string& PopupContents::text() const {
    if (isLists_) ContentError::raise(name_ + " is a pair of lists, not a single element");
    return text_;
}

const ContentList<int>& PopupContents::kinds() const {
    if (!isLists_) ContentError::raise(name_ + " holds no lists of kinds and amounts");
    return kinds_;
}

const ContentList<NumberOrList<int>>& PopupContents::amounts() const {
    if (!isLists_) ContentError::raise(name_ + " holds no lists of kinds and amounts");
    return amounts_;
}
