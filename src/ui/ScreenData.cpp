/*
 * Implements the reads and the append of a screen value by asking the variant for the kind wanted
 * and falling back when it holds another.
 */
#include "ui/ScreenData.h"

namespace {
// Shared results for failed reads: at and items return references, which need an object that
// outlives the call.
const ScreenData kAbsent;
const ScreenData::List kNoItems;
} // namespace

int ScreenData::asInt(int fallback) const {
    if (auto* i = std::get_if<int>(&value_)) return *i;
    // Drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2; the truncated value must
    // fit an int.
    if (auto* d = std::get_if<double>(&value_)) return static_cast<int>(*d);
    return fallback;
}

double ScreenData::asDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&value_)) return *d;
    if (auto* i = std::get_if<int>(&value_)) return *i;
    return fallback;
}

std::string ScreenData::asText(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return fallback;
}

ScreenData::Callback ScreenData::asCallback() const {
    if (auto* f = std::get_if<Callback>(&value_)) return *f;
    return {};
}

bool ScreenData::call() const {
    auto* f = std::get_if<Callback>(&value_);
    // An empty function also counts as not run, since invoking it would throw.
    if (!f || !*f) return false;
    // Copy first: the callback may replace the data that holds it.
    Callback run = *f;
    run();
    return true;
}

std::size_t ScreenData::size() const {
    auto* l = std::get_if<std::shared_ptr<List>>(&value_);
    return l ? (*l)->size() : 0;
}

const ScreenData& ScreenData::at(std::size_t i) const {
    auto* l = std::get_if<std::shared_ptr<List>>(&value_);
    // Zero is refused before the subtraction below; in a list of 3, at(3) reads index 2 and at(4)
    // is absent.
    if (!l || i == 0 || i > (*l)->size()) return kAbsent;
    return (**l)[i - 1];
}

const ScreenData::List& ScreenData::items() const {
    auto* l = std::get_if<std::shared_ptr<List>>(&value_);
    return l ? **l : kNoItems;
}

void ScreenData::push(ScreenData v) {
    if (isNone()) value_ = std::make_shared<List>();
    auto* l = std::get_if<std::shared_ptr<List>>(&value_);
    if (!l) return;
    // Copy on write: other holders of the list keep what they saw.
    auto copy = std::make_shared<List>(**l);
    // Because the old list is left as it was, pushing a list onto itself nests its former contents
    // and makes no cycle.
    copy->push_back(std::move(v));
    *l = std::move(copy);
}
