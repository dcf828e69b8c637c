#pragma once
// A big-move button of the battle screen: a layout button with a radial
// cool-down over it and a ready marker turning on it, bound to a skill id
// that decides which big move it plays (DlgSkills plays them).
// - The id names a survivor; the button plays only when that survivor's first
//   skill is a big move: the thunder strike for id 1, the air raid otherwise.
// - A button that plays cools down for _coolingTime seconds and takes no
//   touches meanwhile, so a charge is spent at most once per cool-down.
// - The cool-down runs on the HUD: the battle pause does not hold it.
#include <functional>
#include <memory>

#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"
#include "entity/BattleStates.h"

class Skill {
public:
    // Wraps a layout button (kept alive here); ready, bound to no move.
    static std::shared_ptr<Skill> create(eng::ui::Widget* widget, int index);
    Skill(eng::ui::Widget* widget, int index);
    // The cool-down ends with the button object.
    ~Skill();
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // type 1 takes no touches, 2 does. Id 0 only hides the button; any other
    // id shows it ready, with a cool-down of 6 s.
    void setSkillID(int id, int type);
    // Plays the bound move unless a survivor splash shows or the type is 1.
    void onTouch();
    // Plays the bound move and starts the cool-down; nothing at all when the
    // bound survivor has no big move.
    void show();

    // A request for cooling while cooling is ignored.
    void changeState(skill_state state);
    skill_state getState() const { return _state; }
    // Takes seconds off the remaining cool-down; nothing on a ready button.
    void reducedCoolDown(float seconds);
    // Ends any cool-down.
    void reset() { reducedCoolDown(9999); }

    void setVisible(bool flag);
    void setTouchEnabled(bool flag);
    void addTouchEventListener(eng::ui::Widget::TouchCallback callback);
    // A big-move button never claims a touch on the battle view.
    bool isSelected(float, float) const { return false; }

    // Whether survivor id's first skill is a big move.
    static bool hasBigMove(int id);

    int getSkillID() const { return id; }
    int getIndex() const { return index; }
    float getCoolingTime() const { return _coolingTime; }
    eng::ui::Widget* getView() const { return _view.get(); }
    const eng::ProgressTimerPtr& getCoolingView() const { return _coolingView; }
    const eng::SpritePtr& getReadyMarker() const { return cooldown; }

private:
    // Runs the radial from percent down to 0 over seconds, then ready.
    void runCooling(float percent, float seconds);

    std::shared_ptr<eng::ui::Widget> _view;
    eng::ProgressTimerPtr _coolingView;
    eng::SpritePtr cooldown;
    float _coolingTime = 10;
    skill_state _state = skill_state::ready;
    int id = 0;
    int skillType = 2;
    int index = 0;
};
