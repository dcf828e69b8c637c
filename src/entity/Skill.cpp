/*
 * Runs one big-move button as a two-state machine, ready and cooling. A touch goes through onTouch
 * to show, which plays the move and asks for cooling; the radial's sweep then ends in a callback
 * that asks for ready again. The time left is stored nowhere else: it is read back from the
 * radial's percentage, so _coolingTime must stay the length of a full sweep. A button built
 * without a widget keeps its logic but has no views, which is why the methods test them for null.
 */
#include "entity/Skill.h"

#include <algorithm>
#include <array>

#include "config/SurvivorConfig.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ProgressActions.h"
#include "entity/DlgSkills.h"
#include "manager/GameSceneManager.h"
#include "ui/dlg/DlgFight.h"

namespace {

// The skill ids a button accepts as a big move.
constexpr std::array<int, 19> kBigMoveSkills = {12, 15, 17, 19, 21, 1, 4, 6, 8, 10,
                                                23, 26, 28, 30, 32, 45, 48, 52, 54};
const eng::Vec2 kButtonCentre{52, 52};
constexpr float kBoundCoolingTime = 6;
// The ready marker turns once every this many seconds.
constexpr float kMarkerTurn = 2;
// Marks the sweep, so that it can be stopped without touching other actions on the radial.
constexpr int kCoolingTag = 104;

}  // namespace

std::shared_ptr<Skill> Skill::create(eng::ui::Widget* widget, int index) {
    // The player of the moves exists from the first button on.
    DlgSkills::getInstance();
    return std::make_shared<Skill>(widget, index);
}

// With a null widget all three views stay null and the object remains usable.
Skill::Skill(eng::ui::Widget* widget, int index) : index(index) {
    if (!widget) {
        eng::Console::print("Skill: no widget for big-move button " + std::to_string(index));
        return;
    }
    _view = std::static_pointer_cast<eng::ui::Widget>(widget->getShared());

    _coolingView = eng::ProgressTimer::create(eng::Sprite::create("uix/cooling.png"));
    _coolingView->setType(eng::ProgressTimer::Type::RADIAL);
    _coolingView->setPosition(kButtonCentre);
    _coolingView->setPercentage(0);
    _view->addChild(_coolingView, 1);

    cooldown = eng::Sprite::create("uix/cooldown.png");
    cooldown->setPosition(kButtonCentre);
    _view->addChild(cooldown, 2);
    // Turns for ever, also while hidden; a cool-down only switches its visibility.
    cooldown->runAction(eng::RepeatForever::create(eng::RotateBy::create(kMarkerTurn, 360)));
}

Skill::~Skill() {
    // The sweep's callback holds a bare this, and the layout may keep the radial alive longer than
    // the button, so the sweep has to be stopped here.
    if (_coolingView) _coolingView->stopAllActionsByTag(kCoolingTag);
}

// An id with no survivor record counts as having no big move.
bool Skill::hasBigMove(int id) {
    const SurvivorConfig* survivor = data_survivorConfigs.find(id);
    if (!survivor || survivor->skillID.size() < 1) return false;
    const int first = survivor->skillID.at(1);
    return std::find(kBigMoveSkills.begin(), kBigMoveSkills.end(), first) != kBigMoveSkills.end();
}

void Skill::setSkillID(int skillId, int type) {
    id = skillId;
    skillType = type;
    setTouchEnabled(type == 2);
    if (id == 0) {
        setVisible(false);
        return;
    }
    // Set before reset, which works out the remaining time from it.
    _coolingTime = kBoundCoolingTime;
    setVisible(true);
    // Ends a cool-down left from the previous binding; on a ready button it changes nothing.
    reset();
}

void Skill::onTouch() {
    // With no battle screen there is no splash to wait for, so the touch passes.
    const DlgFight* fight = GameSceneManager::getInstance().fight_ui;
    if (fight && fight->isShowSkill()) return;
    if (skillType == 1) return;
    show();
}

void Skill::show() {
    // Tested before playing, so a survivor without a big move costs no cool-down.
    if (!hasBigMove(id)) return;
    DlgSkills::getInstance().playSkill(id == 1 ? 1 : 2);
    changeState(skill_state::cooling);
    if (_view) _view->setScale(1);
}

void Skill::changeState(skill_state state) {
    // Without this a second request would refill the radial to 100 and lengthen the wait.
    if (state == skill_state::cooling && _state == skill_state::cooling) return;
    // Stored before runCooling, which without a radial calls back here for ready at once; a later
    // store would overwrite that with cooling.
    _state = state;
    if (state == skill_state::cooling) {
        // show does not test the state, so switching touches off is what keeps a second tap from
        // playing the move again.
        if (skillType == 2) setTouchEnabled(false);
        runCooling(100, _coolingTime);
        if (cooldown) cooldown->setVisible(false);
    } else {
        if (skillType == 2) setTouchEnabled(true);
        if (_coolingView) _coolingView->setPercentage(0);
        if (cooldown) cooldown->setVisible(true);
    }
}

void Skill::runCooling(float percent, float seconds) {
    if (!_coolingView) {
        // Without its views a button is ready again at once.
        changeState(skill_state::ready);
        return;
    }
    // The old sweep must go first, or both would drive the percentage and the older one would
    // report ready at its own end.
    _coolingView->stopAllActionsByTag(kCoolingTag);
    _coolingView->setPercentage(percent);
    auto sweep = eng::Sequence::create(eng::ProgressFromTo::create(seconds, percent, 0),
                                       eng::CallFunc::create([this] { changeState(skill_state::ready); }));
    sweep->setTag(kCoolingTag);
    _coolingView->runAction(sweep);
}

void Skill::reducedCoolDown(float seconds) {
    if (!_coolingView || _state != skill_state::cooling) return;
    // The percentage is the clock: 50 left of a 6 s cool-down means 3 s.
    const float remaining = _coolingView->getPercentage() / 100 * _coolingTime;
    if (remaining <= 0) return;
    const float left = remaining - seconds;
    if (left <= 0) {
        // Stopped before going ready, or the sweep would go on drawing over the cleared radial.
        _coolingView->stopAllActionsByTag(kCoolingTag);
        changeState(skill_state::ready);
        return;
    }
    // Restarts from the shortened point at the same pace: with 3 s left, taking off 1 gives 2 s
    // from 33.3 percent.
    runCooling(left / _coolingTime * 100, left);
}

void Skill::setVisible(bool flag) {
    if (_view) _view->setVisible(flag);
}

void Skill::setTouchEnabled(bool flag) {
    if (_view) _view->setTouchEnabled(flag);
}

void Skill::addTouchEventListener(eng::ui::Widget::TouchCallback callback) {
    if (_view) _view->addTouchEventListener(std::move(callback));
}
