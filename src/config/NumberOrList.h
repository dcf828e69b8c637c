#pragma once
// A content field that holds a number in some rows and a list in others (a
// weapon's `Range` is a number for the machine gun and a (width, height)
// pair for the cannon). Asking for the shape a row does not have is a
// content fault: a console line, then ContentError.
#include "config/ContentError.h"
#include "config/ContentList.h"

#include <string>
#include <utility>

template <class T>
class NumberOrList {
public:
    NumberOrList() = default;
    NumberOrList(std::string name, T number) : name_(std::move(name)), number_(number) {}
    explicit NumberOrList(ContentList<T> list) : name_(list.name()), isList_(true), list_(std::move(list)) {}

    bool isList() const { return isList_; }

    T number() const {
        if (isList_) ContentError::raise(name_ + " is a list, not a number");
        return number_;
    }
    const ContentList<T>& list() const {
        if (!isList_) ContentError::raise(name_ + " is a number, not a list");
        return list_;
    }
    // Shorthand for list().at(pos).
    const T& at(int pos) const { return list().at(pos); }

private:
    std::string name_;
    bool isList_ = false;
    T number_{};
    ContentList<T> list_;
};
