#pragma once
// Actions that happen at once: call a function, show, hide, place, remove.
#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/IntervalActions.h"

#include <functional>

namespace eng {

class CallFunc : public ActionInstant {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    void execute() override;
    ENG_ACTION_CLONE(CallFunc)
protected:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    void execute() override;
    ENG_ACTION_CLONE(Show)
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    void execute() override;
    ENG_ACTION_CLONE(Hide)
};

class Place : public ActionInstant {
public:
    static std::shared_ptr<Place> create(Vec2 p);
    void execute() override;
    ENG_ACTION_CLONE(Place)
protected:
    Vec2 pos_;
};

// Removes the target from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true);
    void execute() override;
    ENG_ACTION_CLONE(RemoveSelf)
protected:
    bool cleanup_ = true;
};

} // namespace eng
