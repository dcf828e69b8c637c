/*
 * Runs the rocket launcher from aiming to cool-down. updateTargetPoint stores the aim and turns
 * the launcher; once the state is fire, tick either refuses the aim or hands a list of launch
 * callbacks to the 3D model and starts the cool-down. Each callback takes a missile, plans its
 * fall and starts its rise, and from then on tick moves the missile along with the others in
 * ammos. set_pos and setParam supply the layout and the numbers that this relies on.
 */
#include "entity/RocketGun.h"

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "config/config.h"
#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/IntervalActions.h"
#include "entity/GunGauge.h"
#include "entity/GunKit.h"
#include "manager/UserManager.h"
#include "utils/MathUtils.h"
#include "utils/Random.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {
constexpr double kDegrees = 180.0 / std::numbers::pi;
const eng::Color3B kBarTint{10, 170, 210};
// Aims at this height or above, or closer than this to the launcher, are refused.
constexpr float kMaxAimY = 850;
constexpr float kMinAimDistance = 150;
// Missiles land within this many points of the aim point on each axis.
constexpr int kJitter = 100;

} // namespace

std::shared_ptr<RocketGun> RocketGun::create(float x, float y) {
    std::shared_ptr<RocketGun> g(new RocketGun());
    g->startX = x;
    g->startY = y;
    g->view = eng::Node::create();
    g->view->setPosition(x, y);
    GunKit::addToBattleLayer(g->view, 0, "RocketGun");
    AudioManager::getInstance().preloadEffect(g->sound_fire);
    AudioManager::getInstance().preloadEffect(g->sound_selected);

    g->heart = eng::Sprite::create("uix/shoot.png");
    g->heart->setScale(0.5f);
    g->heart->setVisible(false);
    GunKit::addToBattleLayer(g->heart, 1500, "RocketGun");

    g->connector = Connector::create("uix/connector.png");
    if (const auto& layer = LayerManager::getInstance().get_layer_model()) {
        g->connector->addTo(layer, 1500);
    }

    g->_rg3d = RocketGun3D::create(x, y);

    GunGauge::build(g->progress_bg, g->progress, kBarTint);
    GunKit::addToBattleLayer(g->progress_bg, 998, "RocketGun");

    g->cooldown = eng::Sprite::create("uix/cooldown.png");
    GunKit::addToBattleLayer(g->cooldown, 998, "RocketGun");
    g->cooldown->runAction(eng::RepeatForever::create(eng::RotateBy::create(2, 360)));
    g->cooldown->setVisible(false);
    return g;
}

RocketGun::~RocketGun() {
    // Missiles first: their nodes' actions call back into them.
    for (const auto& m : ammos) m->dispose();
    // The node's salvo holds callbacks into this launcher: clean-up ends them.
    for (const eng::NodePtr& n : {view, eng::NodePtr(heart), eng::NodePtr(progress_bg), eng::NodePtr(cooldown),
                                  eng::NodePtr(msg)}) {
        if (n) n->removeFromParentAndCleanup(true);
    }
}

void RocketGun::set_pos(eng::Vec2 pos, eng::Vec2 modelPos, eng::Vec2 modelOffset) {
    view->setPosition(pos);
    startX = pos.x;
    startY = pos.y;
    _rg3d->set_position(modelPos, modelOffset);
    progress_bg->setPosition(pos.x, pos.y - 100);
    cooldown->setPosition(pos.x, pos.y - 50);
    // The label is made here and not in create, so msg is null until the first call. Removing the
    // old one keeps repeated calls from stacking labels.
    if (msg) msg->removeFromParentAndCleanup(true);
    msg = GunGauge::coolingLabel();
    GunKit::addToBattleLayer(msg, 998, "RocketGun");
    msg->setPosition(pos.x, pos.y - 120);
    msg->setVisible(false);
}

void RocketGun::setParam(double cut, double damageFactor) {
    auto& user = UserManager::getInstance();
    std::tie(damageRating, countRating, cooldownRating) = user.getRocketRating();
    // On day 0 the profile's ratings are replaced by 10 for all three.
    if (user.getDays() == 0) {
        damageRating = countRating = cooldownRating = 10;
    }
    const GunConfig* r = data_gunConfigs.find(static_cast<int>(Weapon::rocket_gun));
    if (!r) {
        eng::Console::print("RocketGun setParam: data_gunConfigs has no rocket launcher (id 2)");
        return;
    }
    try {
        // The factor scales the table's damage but not the bonus: (50 + 30) * 2 + 5 gives 165. A
        // rating without an entry throws, and damage, count and cd then keep their earlier values.
        damage = (r->damage + r->updatedamage.at(damageRating)) * damageFactor + GunKit::survivorBonus();
    } catch (const ContentError&) {
        eng::Console::printf("RocketGun setParam: no damage for rating %d", damageRating);
        return;
    }
    count = static_cast<int>(r->quantum + r->updatequantum * countRating);
    // A cut as large as the cool-down gives zero or less, which tick and updateProgress both treat
    // as no cool-down.
    cd = r->cd + r->updatecooldown * cooldownRating - cut;
    eng::Console::printf("RocketGun damage %g, missiles %d, cool-down %g", damage, count, cd);
}

void RocketGun::reset() {
    // Missiles are disposed before the list lets go of them, which takes their nodes and glows off
    // the layer even if a pointer is still held elsewhere.
    for (const auto& m : ammos) m->dispose();
    ammos.clear();
    // Ends a salvo still under way, so no further missile is launched after the reset.
    view->stopAllActions();
    state = rocketgun_state::ready;
    curCD = 0;
    heart->setVisible(false);
    connector->hide();
    updateProgress();
}

bool RocketGun::isSelected(float x, float y) {
    if (!_rg3d->isVisible()) return false;
    const eng::Rect r = getRect();
    if (!MathUtils::rcp(r.origin.x, r.origin.y, r.size.width, r.size.height, x, y) ||
        state != rocketgun_state::ready) {
        return false;
    }
    // A successful test also plays the sound, so this is meant for a touch and not for polling.
    AudioManager::getInstance().playEffect(sound_selected);
    return true;
}

eng::Rect RocketGun::getRect() const {
    // While the gun cools, the negative size leaves no area to touch.
    if (curCD > 0) return {0, 0, -1, -1};
    // The touch box hangs below the launcher's point: at (300, 500) it covers x from 250 to 350
    // and y from 400 to 500.
    return {startX - 50, startY - 100, 100, 100};
}

void RocketGun::cancelAim() {
    connector->hide();
    heart->setVisible(false);
}

void RocketGun::updateTargetPoint(float x, float y) {
    connector->show(startX, startY - 30, x, y);
    // The aim is stored before the early return below, so a point above the launcher still becomes
    // the target; only the turn is left out.
    targetX = x;
    targetY = y;
    heart->setPosition(x, y);
    heart->setVisible(true);
    // The launcher turns only towards points below it.
    if (startY < y) return;
    const double dx = startX - x;
    const double dy = startY - y;
    if (dx == 0 && dy == 0) return;
    // The arctangent of dy / dx in -90..90, without dividing by a zero dx.
    shot_rotation = std::atan2(dx < 0 ? -dy : dy, std::fabs(dx)) * kDegrees;
    const double phi = 180 - shot_rotation;
    // Turns the angle into a rotation that is 0 for straight down. An aim 100 left and 100 below
    // gives 45, then 135, then 45; one 100 right and 100 below gives -45, then 225, then -45.
    const double rho = phi >= 180 ? phi - 270 : phi - 90;
    view->setRotation(static_cast<float>(rho));
    _rg3d->rocketGun3D->setRotation3D({0, static_cast<float>(45 - rho), 0});
}

void RocketGun::tick(float dt) {
    // A hidden launcher stands still as a whole: its cool-down stops, and so do the falls of its
    // missiles.
    if (!_rg3d->isVisible()) return;
    // Missiles may be appended while the list is walked (none are today).
    for (size_t i = 0; i < ammos.size(); ++i) ammos[i]->tick(dt);

    if (curCD > 0) {
        curCD -= dt;
        updateProgress();
        cooldown->setVisible(false);
        if (msg) msg->setVisible(true);
    } else {
        // The spinning picture shows while no cool-down is left, and the label shows while there
        // is one.
        cooldown->setVisible(true);
        if (msg) msg->setVisible(false);
    }

    if (state != rocketgun_state::fire) {
        // Drawing orders start again from here, so they do not grow from salvo to salvo.
        zorder = 1000;
        return;
    }
    const float dx = targetX - startX;
    const float dy = targetY - startY;
    // Squares are compared to spare the root: an aim 90 across and 110 down gives 20200, under
    // 22500, and is refused; 90 and 120 give exactly 22500 and pass. A refused shot costs no
    // cool-down.
    if (targetY >= kMaxAimY || dx * dx + dy * dy < kMinAimDistance * kMinAimDistance) {
        state = rocketgun_state::ready;
        connector->hide();
        heart->setVisible(false);
        return;
    }
    std::vector<std::function<void()>> launches;
    for (int i = 1; i <= count; ++i) {
        // Spreads the rising missiles in a repeating row of four: -20, 0, 20, 40, then -20 again
        // for the fifth.
        const float offset = static_cast<float>(((i - 1) % 4) * 20 - 20);
        launches.push_back([this, offset] { launch(offset); });
    }
    connector->hide();
    _rg3d->fire(std::move(launches), *this);
    state = rocketgun_state::cooling;
    curCD = cd;
    heart->setVisible(false);
}

void RocketGun::reducedCoolDown(double t) {
    curCD -= t;
    if (curCD < 0) {
        curCD = 0;
        // tick redraws the bar only while curCD is above zero, so a cool-down that ends here must
        // clear the bar itself.
        updateProgress();
    }
}

void RocketGun::setVisible(bool flag) {
    _rg3d->setVisible(flag);
    progress_bg->setVisible(flag);
}

void RocketGun::updateProgress() {
    // No cool-down at all (buff 4, the tutorial) shows an empty bar.
    const double percent = cd > 0 ? curCD / cd * 100 : 0;
    progress->setPercentage(static_cast<float>(percent));
}

void RocketGun::launch(float dx) {
    AudioManager::getInstance().playEffect(sound_fire);
    MissilePtr m = takeMissile();
    auto& rnd = Random::shared();
    const auto jx = static_cast<float>(rnd.range(-kJitter, kJitter));
    const auto jy = static_cast<float>(rnd.range(-kJitter, kJitter));
    // Different drop heights stagger the bursts: 400 points more add half a second at a missile's
    // default speed of 800.
    const auto h = static_cast<float>(rnd.range(0, CONFIG_SCREEN_HEIGHT / 2));
    // Start and target share one x, which the missile's upright path needs. The aim is read when
    // the callback runs, not when the salvo was put together.
    m->fly(targetX + jx, CONFIG_SCREEN_HEIGHT + h, targetX + jx, targetY + jy, 0);
    m->setMoveUp(startX + dx, startY);
}

MissilePtr RocketGun::takeMissile() {
    zorder += 1;
    for (const auto& m : ammos) {
        // fly takes a missile out of the ready state right after this, so two launches never share
        // one.
        if (m->isReady()) {
            m->view->setLocalZOrder(zorder);
            return m;
        }
    }
    MissilePtr m = Missile::create();
    m->view->setLocalZOrder(zorder);
    // The list keeps the missile alive and ticking until reset or the destructor.
    ammos.push_back(m);
    return m;
}
