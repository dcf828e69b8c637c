#pragma once
// An ordered list from a content table, addressed the way the game counts:
// position 1 is the first entry. A position outside 1..size() is a content
// fault: a console line naming the list and the position, then ContentError.
#include "config/ContentError.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

template <class T>
class ContentList {
public:
    ContentList() = default;
    ContentList(std::string name, std::vector<T> items) : name_(std::move(name)), items_(std::move(items)) {}

    const T& at(int pos) const {
        if (pos < 1 || static_cast<std::size_t>(pos) > items_.size()) {
            ContentError::raise(name_ + " has no position " + std::to_string(pos) + " (it holds " +
                                std::to_string(items_.size()) + ")");
        }
        return items_[static_cast<std::size_t>(pos - 1)];
    }
    const T& operator[](int pos) const { return at(pos); }

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // The name used in error lines, e.g. "data_gunConfigs[1].updatedamage".
    const std::string& name() const { return name_; }
    const std::vector<T>& values() const { return items_; }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const std::vector<T>& other) const { return items_ == other; }

private:
    std::string name_;
    std::vector<T> items_;
};
