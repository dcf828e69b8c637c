/*
 * Builds the three pictures of the launcher through GunMount3D and turns a salvo into one timed
 * sequence of actions. Two action lists work side by side: the launcher's own node carries the
 * waits and callbacks, while the model carries the clip of the moment. The link between them is
 * time alone, since each wait is worked out from the length and speed of a clip. The last callback
 * hands the ready state back to the launcher.
 */
#include "entity/RocketGun3D.h"

#include "engine/Animate3D.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/RocketGun.h"
#include "entity/GunMount3D.h"

namespace {
// The model's clips, in seconds of its animation, and their speeds.
constexpr float kOpenFrom = 0, kOpenLength = 5.f / 48.f, kOpenSpeed = 0.2f;
// The kick begins at 5/48 s, exactly where the opening clip ends, so the lid does not jump between
// the two.
constexpr float kShotFrom = 5.f / 48.f, kShotLength = 0.10625f, kShotSpeed = 0.4f;
// At this speed the closing clip lasts (4/15) / 0.05 = 16/3 s.
constexpr float kCloseFrom = 0.2f, kCloseLength = 4.f / 15.f, kCloseSpeed = 0.05f;
// The launcher is ready again halfway through the closing clip.
constexpr float kCloseWait = kCloseLength / 0.1f;
} // namespace

std::shared_ptr<RocketGun3D> RocketGun3D::create(float x, float y) {
    auto g = std::make_shared<RocketGun3D>();
    GunMount3D::build(g->shadow, g->base, g->rocketGun3D, "uix/3D/fsq", x, y, {55, 115});
    return g;
}

RocketGun3D::~RocketGun3D() {
    GunMount3D::remove(shadow, base, rocketGun3D);
}

void RocketGun3D::set_position(eng::Vec2 p, eng::Vec2 o) {
    GunMount3D::place(*shadow, *base, *rocketGun3D, p, o);
}

void RocketGun3D::fire(std::vector<std::function<void()>> launches, RocketGun& gun) {
    auto open = eng::Animate3D::create(rocketGun3D, kOpenFrom, kOpenLength);
    auto shot = eng::Animate3D::create(rocketGun3D, kShotFrom, kShotLength);
    auto close = eng::Animate3D::create(rocketGun3D, kCloseFrom, kCloseLength);
    // Tested before anything is queued, so a salvo runs whole or not at all.
    if (!open || !shot || !close || !gun.view) {
        return;
    }
    open->setSpeed(kOpenSpeed);
    shot->setSpeed(kShotSpeed);
    close->setSpeed(kCloseSpeed);
    auto model = rocketGun3D;
    // Clips replace each other on the model: the old one is stopped first, so two never move the
    // lid together. A clone is run because the same shot clip serves every launch of the salvo.
    auto play = [model](const std::shared_ptr<eng::Animate3D>& clip) {
        return eng::CallFunc::create([model, clip] {
            model->stopAllActions();
            model->runAction(clip->clone());
        });
    };

    std::vector<eng::FiniteActionPtr> steps;
    steps.push_back(play(open));
    steps.push_back(eng::DelayTime::create(kOpenLength / kOpenSpeed));
    // The missile leaves first and the kick follows in the next step. Eight launches take 25/48 +
    // 8 * 17/64 + 8/3 = 5.3125 s until ready; an empty list just opens and closes the lid.
    for (auto& launch : launches) {
        steps.push_back(eng::CallFunc::create(std::move(launch)));
        steps.push_back(play(shot));
        steps.push_back(eng::DelayTime::create(kShotLength / kShotSpeed));
    }
    steps.push_back(play(close));
    steps.push_back(eng::DelayTime::create(kCloseWait));
    // The launcher's node runs this and is removed with clean-up when the
    // launcher goes, so the callback never outlives it.
    RocketGun* g = &gun;
    steps.push_back(eng::CallFunc::create([this, g] { reset3DGun(*g); }));
    gun.view->runAction(eng::Sequence::create(std::move(steps)));
}

// Touches the state only; the cool-down is the launcher's own and may still be running.
void RocketGun3D::reset3DGun(RocketGun& gun) { gun.changeState(rocketgun_state::ready); }

void RocketGun3D::setVisible(bool flag) {
    rocketGun3D->setVisible(flag);
    shadow->setVisible(flag);
    base->setVisible(flag);
}

// The model answers for all three pictures, as setVisible switches them together.
bool RocketGun3D::isVisible() const { return rocketGun3D->isVisible(); }
