/*
 * Flies one rocket through two phases that hand over by state: an action on the node lifts it and
 * then sets `began` and fly2, after which tick moves it down a precomputed arc and bursts it. fly
 * must run before setMoveUp, because it stores the delay the rise waits for and plans the path the
 * fall reads. pathPoint and pathRotation depend only on the planned constants and on t, so plan
 * can ask for the end of the path in advance.
 */
#include "entity/Missile.h"

#include "core/LayerManager.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "manager/GameSceneManager.h"
#include "utils/Random.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kRadians = std::numbers::pi / 180.0;
// The burst's splash: 160 wide and 120 high, from 80 below the burst point.
constexpr float kSplashW = 160, kSplashH = 120, kSplashLeft = 80, kSplashBelow = 80;
// Drawn 35 points a second slower than the straight fall.
constexpr double kFallSlowdown = 35;
// The glow stands this far below the end of the path.
constexpr float kGlowDrop = 40;
// Trails keep emitting this long after the fall ends.
constexpr float kTrailTail = 0.2f;
} // namespace

std::shared_ptr<Missile> Missile::create() {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Missile> m(new Missile());
    m->view = eng::Node::create();
    m->view->setVisible(false);
    m->missile = eng::Sprite::create("uix/rocket.png");
    m->missile->setAnchorPoint({0.6f, 0.6f});
    m->view->addChild(m->missile);

    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/guangquan");
    // The glow is optional: a failed load leaves heartbeat null, and each later use tests for
    // that.
    m->heartbeat = eng::Armature::create("guangquan");
    if (m->heartbeat) {
        m->heartbeat->setScale(0.5f);
        m->heartbeat->setVisible(false);
    } else {
        eng::Console::print("Missile: no guangquan animation for the landing glow");
    }

    const auto& layer = LayerManager::getInstance().get_layer_model();
    if (!layer) {
        eng::Console::print("Missile: no battle layer to fly on");
    } else {
        layer->addChild(m->view);
        if (m->heartbeat) layer->addChild(m->heartbeat, 5);
    }
    return m;
}

Missile::~Missile() { dispose(); }

void Missile::fly(float sx, float sy, float tx, float ty, float delay) {
    state = missile_state::fly1;
    delayTime = delay;
    emitter = GameSceneManager::getInstance().createParticle("Particles/tw_1.plist");
    if (emitter) {
        emitter->setPosition(0, 20);
        view->addChild(emitter, 1);
    }
    auto& rnd = Random::shared();
    const int side = rnd.range(0, 1) == 0 ? 1 : -1;
    // The angle carries the sign of the side, so the tilt follows the swing. A draw of 0 gives a
    // straight, untilted fall.
    const double angle = static_cast<double>(rnd.range(0, 30)) * side;
    plan({sx, sy}, {tx, ty}, side, angle);
}

// The path is one side of an upright ellipse centred midway, with half-height a and half-width b,
// so the drop start must stand straight above the target. With d = 800 the flight lasts 1 s, a is
// 400, and a start angle of 30 degrees gives b of about 231.
void Missile::plan(eng::Vec2 dropStart, eng::Vec2 target, int side, double startAngel) {
    startPoint = dropStart;
    targetPoint = target;
    sign = side;
    start_angel = startAngel;
    const double dx = target.x - dropStart.x;
    const double dy = target.y - dropStart.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    time = 0;
    flyTime = d / speed;
    a = d / 2;
    b = std::fabs(std::tan(start_angel * kRadians) * a);
    // A drop start on its target has no fall to plan: it bursts at once.
    offsetY = flyTime > 0 ? d / flyTime - kFallSlowdown : 0;
    origin = eng::Vec2((dropStart.x + target.x) / 2, (dropStart.y + target.y) / 2);
    // The tilt turns through three times the start angle during the flight: for 20 degrees,
    // pathRotation goes from -20 at the start to 40 at the end.
    offset_angel = flyTime > 0 ? 3 * start_angel / flyTime : 0;
    if (heartbeat) {
        // The slowdown ends the path short of the target: for d = 800, y ends at 400 - 765 = -365
        // and not at -400. The glow therefore takes its place from the path and not from
        // targetPoint.
        const eng::Vec2 end = pathPoint(flyTime);
        heartbeat->setPosition(end.x, end.y - kGlowDrop);
        heartbeat->setVisible(true);
        heartbeat->getAnimation()->playWithIndex(0);
    }
}

eng::Vec2 Missile::pathPoint(double t) const {
    const double y = a - offsetY * t;
    // This is the ellipse solved for x: at t = 0, y equals a, ratio equals b and x is 0; where y
    // passes 0, x reaches the full b. Testing a avoids a division by zero when start and target
    // coincide.
    const double ratio = a > 0 ? b * y / a : 0;
    // Rounding can take the square a hair past b squared at the very ends.
    const double x = sign * std::sqrt(std::fmax(0.0, b * b - ratio * ratio));
    return {static_cast<float>(origin.x + x), static_cast<float>(origin.y + y)};
}

double Missile::pathRotation(double t) const { return -(start_angel - offset_angel * t); }

void Missile::setMoveUp(float x, float y) {
    view->setRotation(180);
    view->setPosition(x, y);
    // The callback keeps a bare `this`, so the action must not outlive the missile; the destructor
    // ends it through dispose.
    view->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(delayTime)), eng::Show::create(),
                                          eng::MoveBy::create(2, {0, 500}), eng::CallFunc::create([this] {
                                              began = true;
                                              state = missile_state::fly2;
                                          })));
}

void Missile::tick(float dt) {
    if (!began || state != State(missile_state::fly2)) {
        return;
    }
    // A delay given to fly counts twice: the rise waits for it as an action, and the fall waits
    // for it again here.
    if (delayTime > 0) {
        view->setVisible(false);
        delayTime -= dt;
        return;
    }
    view->setVisible(true);
    time += dt;
    if (time >= flyTime) {
        // The last tick bursts where the missile stands, without moving it.
        time = flyTime;
        began = false;
        // Only the sprite is hidden. The trail is a child of the node and would vanish with it
        // before its last particles fade.
        missile->setVisible(false);
        if (emitter) {
            auto trail = emitter;
            view->runAction(eng::Sequence::create(eng::DelayTime::create(kTrailTail),
                                                  eng::CallFunc::create([trail] { trail->stopSystem(); })));
        }
        state = bullet_state::ready;
        boom();
        return;
    }
    view->setPosition(pathPoint(time));
    view->setRotation(static_cast<float>(pathRotation(time)));
}

void Missile::boom() {
    const eng::Vec2 p = view->getPosition();
    GameSceneManager::getInstance().showBommEff(p.x, p.y, Weapon::rocket_gun);
    hit(p.x, p.y);
}

void Missile::hit(float x, float y) {
    // A burst at (300, 200) covers x from 220 to 380 and y from 120 to 240, so it reaches further
    // down than up.
    GameSceneManager::getInstance().check_bomm_range(x - kSplashLeft, y - kSplashBelow, kSplashW, kSplashH,
                                                     Weapon::rocket_gun);
    if (heartbeat) heartbeat->setVisible(false);
}

void Missile::dispose() {
    // An owner may dispose a missile whose destructor runs later, so a second call must do
    // nothing.
    if (disposed) {
        return;
    }
    disposed = true;
    // Clean-up ends the rise and the trail's timer, which hold this missile.
    view->stopAllActions();
    view->removeAllChildrenWithCleanup(true);
    view->removeFromParentAndCleanup(true);
    if (heartbeat) {
        heartbeat->getAnimation()->stop();
        heartbeat->removeFromParentAndCleanup(true);
    }
    emitter.reset();
}
