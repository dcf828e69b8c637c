/*
 * Keeps extra references to the view as copies in a list, so each release gives back one earlier
 * retain and a surplus release does nothing.
 */
#include "core/base_layer/RefEX.h"

#include "engine/Console.h"

std::shared_ptr<RefEX> RefEX::create() { return std::make_shared<RefEX>(); }

RefEX::RefEX() : type("RefEX") {}

RefEX::~RefEX() = default;

void RefEX::retain() {
    if (view) retained_.push_back(view);
}

void RefEX::release() {
    if (!retained_.empty()) retained_.pop_back();
}

// Counts every holder, including view itself: with no other owner, one retain makes it 2.
std::optional<long> RefEX::getReferenceCount() const {
    if (!hasView("getReferenceCount")) return std::nullopt;
    return view.use_count();
}

bool RefEX::hasView(const char* query) const {
    if (view) return true;
    eng::Console::printf("%s:%s has no view", type.c_str(), query);
    return false;
}
