/*
 * Runs the cannon from aiming to burst. isSelected accepts a touch, updateTargetPoint stores the
 * target and turns the cannon, and fire checks that target and moves the state to fire. From there
 * tick drives the shot by its timer: flash at delayTime, burst at delayTime2, then ready again
 * with the cool-down running. The target fields are shared by aim, fire, flash and burst, so the
 * shot lands on whatever point they hold when it bursts. setParam supplies damage, range and cd
 * beforehand.
 */
#include "entity/Connon.h"

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "core/AudioManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/IntervalActions.h"
#include "entity/GunGauge.h"
#include "entity/GunKit.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "utils/MathUtils.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
const eng::Color3B kBarTint{10, 170, 210};
// Aims at this height or above, or this close to the cannon, are refused.
constexpr float kMaxAimY = 800;
constexpr float kMinAimDistance = 300;
// Tick sums of 1/48 s land a hair either side of 0.3 s and 1.5 s; a frame's
// rounding must not cost a whole frame.
constexpr double kTimeSlack = 1e-6;
// How far in front of the node the muzzle flash shows.
constexpr double kMuzzleSwing = 100;

} // namespace

std::shared_ptr<Connon> Connon::create(float x, float y) {
    std::shared_ptr<Connon> g(new Connon());
    g->startX = x + 65;
    g->startY = y + 100;
    g->view = eng::Node::create();
    g->view->setPosition(g->startX, g->startY);
    GunKit::addToBattleLayer(g->view, 0, "Connon");
    AudioManager::getInstance().preloadEffect(g->sound_fire);
    AudioManager::getInstance().preloadEffect(g->sound_selected);

    g->heart = eng::Sprite::create("uix/shoot.png");
    g->heart->setScale(0.5f);
    g->heart->setVisible(false);
    GunKit::addToBattleLayer(g->heart, 1500, "Connon");

    g->connector = Connector::create("uix/connector.png");
    if (const auto& layer = LayerManager::getInstance().get_layer_model()) {
        g->connector->addTo(layer, 1500);
    }

    g->connon3D = Connon3D::create(x, y);

    GunGauge::build(g->progress_bg, g->progress, kBarTint);
    GunKit::addToBattleLayer(g->progress_bg, 998, "Connon");

    g->msg = GunGauge::coolingLabel();
    GunKit::addToBattleLayer(g->msg, 998, "Connon");
    g->msg->setVisible(false);

    g->cooldown = eng::Sprite::create("uix/cooldown.png");
    GunKit::addToBattleLayer(g->cooldown, 998, "Connon");
    g->cooldown->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 360)));

    // The animation data must be registered before an armature can be created by its name.
    // heartbeat may still be null, hence the checks wherever it is used.
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/guangquan");
    g->heartbeat = eng::Armature::create("guangquan");
    if (g->heartbeat) {
        g->heartbeat->setVisible(false);
        GunKit::addToBattleLayer(g->heartbeat, 5, "Connon");
    } else {
        eng::Console::print("Connon: no guangquan animation for the target glow");
    }
    return g;
}

Connon::~Connon() {
    if (eff) eff->destroy();
    for (const eng::NodePtr& n : {view, eng::NodePtr(heart), eng::NodePtr(progress_bg), eng::NodePtr(msg),
                                  eng::NodePtr(cooldown), eng::NodePtr(heartbeat)}) {
        if (n) n->removeFromParentAndCleanup(true);
    }
}

void Connon::set_pos(eng::Vec2 pos, eng::Vec2 modelPos, eng::Vec2 modelOffset) {
    view->setPosition(pos);
    connon3D->set_position(modelPos, modelOffset);
    progress_bg->setPosition(pos.x, pos.y - 100);
    msg->setPosition(pos.x, pos.y - 120);
    msg->setVisible(false);
    cooldown->setPosition(pos.x, pos.y - 50);
}

void Connon::setParam(double cut, double damageFactor) {
    auto& user = UserManager::getInstance();
    std::tie(damageRating, rangeRating, cooldownRating) = user.getConnonRating();
    if (user.getDays() == 0) {
        damageRating = rangeRating = cooldownRating = 10;
    }
    const GunConfig* r = data_gunConfigs.find(static_cast<int>(Weapon::connon));
    if (!r) {
        eng::Console::print("Connon setParam: data_gunConfigs has no cannon (id 3)");
        return;
    }
    try {
        // The survivor bonus is added after the factor, so it is not scaled: (100 + 20) * 1.5 + 5
        // = 185.
        damage = (r->damage + r->updatedamage.at(damageRating)) * damageFactor + GunKit::survivorBonus();
        range = eng::Size(static_cast<float>(r->Range.at(1) + r->updaterange.at(1) * rangeRating),
                          static_cast<float>(r->Range.at(2) + r->updaterange.at(2) * rangeRating));
    } catch (const ContentError&) {
        eng::Console::printf("Connon setParam: no damage or range for ratings %d, %d", damageRating, rangeRating);
        return;
    }
    // Reached only when no lookup failed; the early returns above leave cd as it was. A cut that
    // brings cd to 0 or below means no lock-out after a shot.
    cd = r->cd + r->updatecooldown * cooldownRating - cut;
    eng::Console::printf("Connon damage %g, range %g x %g, cool-down %g", damage, range.width, range.height, cd);
}

// Setting the state to ready drops a shot in progress without its burst, and clearing curCD ends
// the lock-out at once.
void Connon::reset() {
    state = connon_state::ready;
    isFire = false;
    time = 0;
    if (heartbeat) heartbeat->setVisible(false);
    heart->setVisible(false);
    connector->hide();
    curCD = 0;
    updateProgress();
}

bool Connon::isSelected(float x, float y) {
    if (!connon3D->isVisible()) return false;
    const eng::Rect r = getRect();
    if (!MathUtils::rcp(r.origin.x, r.origin.y, r.size.width, r.size.height, x, y) || state != connon_state::ready) {
        return false;
    }
    AudioManager::getInstance().playEffect(sound_selected);
    return true;
}

eng::Rect Connon::getRect() const {
    // While cooling the state is already ready, so this negative-size rectangle is what makes
    // isSelected refuse the touch.
    if (curCD > 0) return {0, 0, -1, -1};
    const eng::Vec2 p = view->getPosition();
    return {p.x - 50, p.y - 100, 100, 100};
}

void Connon::cancelAim() {
    connector->hide();
    heart->setVisible(false);
}

void Connon::updateTargetPoint(float x, float y) {
    connector->show(startX, startY, x, y);
    targetX = x;
    targetY = y;
    heart->setPosition(x, y);
    heart->setVisible(true);
    aim();
}

void Connon::aim() {
    const eng::Vec2 p = view->getPosition();
    const double dx = p.x - targetX;
    const double dy = p.y - targetY;
    if (dx == 0 && dy == 0) return;
    // The arctangent of dy / dx in -90..90, without dividing by a zero dx.
    shot_rotation = std::atan2(dx < 0 ? -dy : dy, std::fabs(dx)) * kDegrees;
    // rho is 0 for a target straight below. One 100 left and 100 below gives shot_rotation 45, phi
    // 135, rho 45; the mirror point on the right gives -45, 225 and -45.
    const double phi = 180 - shot_rotation;
    const double rho = phi >= 180 ? phi - 270 : phi - 90;
    view->setRotation(static_cast<float>(rho));
    connon3D->connon3D->setRotation3D({0, static_cast<float>(45 - rho), 0});
}

// The cool-down is not checked here; isSelected has to admit the touch first. The line and the
// marker go even when the aim is then refused.
void Connon::fire() {
    if (state == connon_state::fire) return;
    connector->hide();
    heart->setVisible(false);
    const eng::Vec2 p = view->getPosition();
    const float dx = targetX - p.x;
    const float dy = targetY - p.y;
    // Squares are compared to spare the root: a target 180 across and 240 down is exactly 300 away
    // and is refused.
    if (targetY >= kMaxAimY || dx * dx + dy * dy <= kMinAimDistance * kMinAimDistance) {
        return;
    }
    connon3D->fire();
    changeState(connon_state::fire);
}

void Connon::changeState(connon_state s) {
    if (s == connon_state::fire) {
        if (state != connon_state::ready) return;
        cooldown->setVisible(false);
    }
    state = s;
}

// A hidden cannon stands still: neither the cool-down nor a shot in progress advances.
void Connon::tick(float dt) {
    if (!connon3D->isVisible()) return;
    if (curCD > 0) {
        curCD -= dt;
        updateProgress();
        cooldown->setVisible(false);
        msg->setVisible(true);
    } else {
        cooldown->setVisible(true);
        msg->setVisible(false);
    }

    if (state != connon_state::fire) {
        isFire = false;
        time = 0;
        return;
    }
    time += dt;
    // isFire makes the sound and the flash happen once per shot, as later ticks pass delayTime
    // too. A long frame may reach both steps; flash has to come first because burst hides the glow
    // it shows.
    if (time >= delayTime - kTimeSlack && !isFire) {
        AudioManager::getInstance().playEffect(sound_fire);
        flash();
        isFire = true;
    }
    if (time >= delayTime2 - kTimeSlack) {
        burst();
        state = connon_state::ready;
    }
    // Refilled on every tick of the shot, the last included, so the cool-down really starts
    // counting on the tick after the burst.
    curCD = cd;
}

void Connon::flash() {
    const eng::Vec2 p = view->getPosition();
    // A target above the cannon gets neither flash nor glow; tick still goes on to the burst.
    if (p.y < targetY) return;
    aim();
    const double phi = 180 - shot_rotation;
    const double rad = shot_rotation / kDegrees;
    // The flash sits 100 points from the node towards the target. For shot_rotation 45 (target
    // lower left) both offsets are about -70.7.
    double d = kMuzzleSwing * std::cos(rad);
    if (shot_rotation > 0) d = -d;
    const auto& layer = LayerManager::getInstance().get_layer_model();
    try {
        if (eff) eff->destroy();
        eff = GameWorld::getInstance().effect("eff_fire");
        if (layer) eff->set_parent(layer, 100);
        eff->set_scale(1);
        eff->setAnimationPlaySpeed(0.0618f);
        eff->set_position(static_cast<float>(p.x + d),
                          static_cast<float>(p.y - std::fabs(kMuzzleSwing * std::sin(rad))));
        // phi is folded below 180 before it is added to 140: 135 gives 275, and 225 gives 45 + 140
        // = 185.
        eff->play("playeffect2", true, static_cast<float>(140 + (phi >= 180 ? phi - 180 : phi)));
    } catch (const std::exception& e) {
        eng::Console::print(std::string("Connon: no muzzle flash: ") + e.what());
    }
    if (heartbeat) {
        heartbeat->setPosition(targetX, targetY);
        heartbeat->getAnimation()->playWithIndex(0);
        heartbeat->setScale(1 + rangeRating / 10.f);
        heartbeat->setVisible(true);
    }
}

eng::Rect Connon::burstRect() const {
    // A third of the height lies below the target and two thirds above: a 300 x 300 range at (300,
    // 400) covers x 150..450, y 300..600.
    return {targetX - range.width / 2, targetY - range.height / 3, range.width, range.height};
}

void Connon::burst() {
    if (heartbeat) heartbeat->setVisible(false);
    auto& driver = GameSceneManager::getInstance();
    driver.showBommEff(targetX, targetY, Weapon::connon, 1 + rangeRating / 10.f);
    const eng::Rect r = burstRect();
    driver.check_bomm_range(r.origin.x, r.origin.y, r.size.width, r.size.height, Weapon::connon);
}

void Connon::reducedCoolDown(double t) {
    curCD -= t;
    // At 0 the bar has to be redrawn here, since tick updates it only while curCD is above 0; with
    // time left, the next tick does it.
    if (curCD < 0) {
        curCD = 0;
        updateProgress();
    }
}

void Connon::setVisible(bool flag) {
    connon3D->setVisible(flag);
    progress_bg->setVisible(flag);
}

// The bar empties as the time runs out: 3 s left of 12 shows 25.
void Connon::updateProgress() {
    // No cool-down at all (buff 4, the tutorial) shows an empty bar.
    const double percent = cd > 0 ? curCD / cd * 100 : 0;
    progress->setPercentage(static_cast<float>(percent));
}
