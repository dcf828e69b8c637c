#pragma once
// The small base of the outlined label and of the dormant widget wrappers: a
// wrapped node in `view` and, per touch phase, a handler and the value that
// phase answers (true until set).
//
// - registerScriptTapHandler() feeds view's touches to the handlers by the
//   touch-phase names ("began", "moved", "ended", "cancelled"); the wrapper's
//   destruction removes that listener, so a view that stays on screen after
//   its wrapper is gone takes no more touches.
// - A handler may drop its wrapper; the touch then answers nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class AbstractNode {
public:
    enum class Phase { Began, Moved, Ended, Cancel, Click, DoubleClick };
    using TouchFun = std::function<void(AbstractNode*, eng::Vec2)>;

    static std::unique_ptr<AbstractNode> create() { return std::make_unique<AbstractNode>(); }
    AbstractNode();
    virtual ~AbstractNode();
    AbstractNode(const AbstractNode&) = delete;
    AbstractNode& operator=(const AbstractNode&) = delete;

    void setTouchBeganFun(TouchFun f) { funs_[Phase::Began] = std::move(f); }
    void setTouchBeganReturnValue(bool v) { values_[Phase::Began] = v; }
    void setTouchMovedFun(TouchFun f) { funs_[Phase::Moved] = std::move(f); }
    void setTouchMovedReturnValue(bool v) { values_[Phase::Moved] = v; }
    void setTouchEndedFun(TouchFun f) { funs_[Phase::Ended] = std::move(f); }
    void setTouchEndedReturnValue(bool v) { values_[Phase::Ended] = v; }
    void setTouchCancelFun(TouchFun f) { funs_[Phase::Cancel] = std::move(f); }
    void setTouchCancelReturnValue(bool v) { values_[Phase::Cancel] = v; }
    void setTouchClickFun(TouchFun f) { funs_[Phase::Click] = std::move(f); }
    void setTouchClickReturnValue(bool v) { values_[Phase::Click] = v; }
    void setTouchDoubleClickFun(TouchFun f) { funs_[Phase::DoubleClick] = std::move(f); }
    void setTouchDoubleClickReturnValue(bool v) { values_[Phase::DoubleClick] = v; }

    void setPosition(float x, float y);
    eng::Vec2 getPosition() const;
    void setAnchorPoint(eng::Vec2 anchor);

    // Calls the phase's handler with this object and the point; answers the
    // phase's value. A phase without a value prints a line and answers nothing.
    std::optional<bool> handleTouch(Phase phase, eng::Vec2 point);
    // The tap handler: a touch phase by its name; another name answers nothing.
    std::optional<bool> onTap(std::string_view eventType, eng::Vec2 point);
    // Binds a one-touch listener on view feeding the four touch phases to
    // onTap (again: the new listener replaces the old).
    void registerScriptTapHandler();

    eng::NodePtr view;

protected:
    std::map<Phase, TouchFun> funs_;
    std::map<Phase, bool> values_;
    // Cleared when the wrapper goes, so a handler's caller can tell it was
    // dropped.
    std::shared_ptr<bool> wrapperAlive_ = std::make_shared<bool>(true);

private:
    std::shared_ptr<eng::EventListenerTouchOneByOne> tapListener_;
};
