/*
 * Builds the gunner's node, works out its gun's numbers once at creation, and then fires from
 * tick. Each tick cools the gun, picks a target, turns the body to it and, when the gun is ready,
 * collects the monsters hit before it damages them. A gun without usable numbers is marked by a
 * zero damage or interval, which tick tests before it looks for a target. Ratings that change
 * after create have no effect on an existing hero.
 */
#include "entity/RaidHero.h"

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/RaidMonster.h"
#include "manager/UserManager.h"

#include <algorithm>
#include <cmath>

namespace {

using C4 = eng::DrawNode::Color4F;

constexpr int kFrontZ = 4000;
// A rocket or cannon that cools down faster than this would fire every frame.
constexpr float kLeastCooldown = 1.0f;

// The gun's colour on the gunner's armour and on its tracers.
C4 gunColour(int gun) {
    switch (gun) {
    case 1: return {0.95f, 0.78f, 0.30f, 1};
    case 2: return {0.90f, 0.42f, 0.25f, 1};
    case 3: return {0.40f, 0.70f, 0.95f, 1};
    default: return {0.75f, 0.75f, 0.75f, 1};
    }
}

// A gunner seen from above, facing up: shoulders, helmet and the barrel.
eng::NodePtr drawGunner(int gun) {
    auto d = eng::DrawNode::create();
    const C4 ink{0.09f, 0.08f, 0.07f, 1}, armour = gunColour(gun), olive{0.33f, 0.38f, 0.22f, 1};
    d->drawSolidCircle({0, 0}, 30, 0, 28, {0, 0, 0, 0.35f});  // shadow
    d->drawSolidCircle({0, 0}, 22, 0, 28, {0.10f, 0.90f, 0.35f, 0.35f});  // the hero's ring
    d->drawSegment({-16, -2}, {16, -2}, 9, ink);
    d->drawSegment({-15, -2}, {15, -2}, 7, olive);
    d->drawSegment({0, 4}, {0, gun == 3 ? 34.f : 30.f}, gun == 1 ? 3.5f : 5.f, ink);
    d->drawSegment({0, 6}, {0, gun == 3 ? 32.f : 28.f}, gun == 1 ? 2.f : 3.5f, armour);
    d->drawSolidCircle({0, 0}, 10, 0, 20, ink);
    d->drawSolidCircle({0, 0}, 8.5f, 0, 20, armour);
    d->drawSolidCircle({-2, 2}, 3, 0, 10, {1, 1, 1, 0.45f});
    return d;
}

} // namespace

// The map may be null: the hero then has a node without a parent and draws no tracers. The node
// must be set before setPosition, and the gun before readGun, since those read them.
std::shared_ptr<RaidHero> RaidHero::create(int gun, const eng::NodePtr& map, eng::Vec2 at) {
    std::shared_ptr<RaidHero> h(new RaidHero());
    h->gun = gun;
    h->map_ = map;
    auto node = eng::Node::create();
    node->setName("hero");
    node->setTag(gun);
    h->body_ = drawGunner(gun);
    node->addChild(h->body_);
    h->node = node;
    if (map) map->addChild(node, kFrontZ);
    h->setPosition(at);
    h->readGun();
    return h;
}

void RaidHero::setPosition(eng::Vec2 p) {
    pos_ = p;
    node->setPosition(p);
    // The lower on the map, the higher the order: y = 300 gives 3700 and y = 100 gives 3900, so
    // the nearer figure covers the farther one. Monsters use the same formula.
    node->setLocalZOrder(kFrontZ - int(p.y));
}

void RaidHero::readGun() {
    const GunConfig* r = data_gunConfigs.find(gun);
    // Returning here leaves damage and interval at their defaults of 0, so tick never fires.
    if (!r) {
        eng::Console::printf("raid hero: the weapon table has no gun %d; it does not fire", gun);
        return;
    }
    auto& profile = UserManager::getInstance();
    try {
        switch (gun) {
        case 1: {
            const auto [dr, speed, pen] = profile.getMachineGunRating();
            (void)pen;
            damage = r->damage + r->updatedamage.at(dr);
            const double perSecond = r->speed + r->updatespeed * speed;
            // Four shots a second give 0.25 s between shots. A rate of zero or less gives 0, which
            // tick takes as no gun.
            interval = perSecond > 0 ? float(1.0 / perSecond) : 0;
            range = float(r->Range.number());
            break;
        }
        case 2: {
            const auto [dr, count, cd] = profile.getRocketRating();
            damage = r->damage + r->updatedamage.at(dr);
            // The cast drops the fraction, so 2.9 missiles become 2, and the salvo never falls
            // below one.
            salvo = std::max(1, int(r->quantum + r->updatequantum * count));
            interval = std::max(kLeastCooldown, float(r->cd + r->updatecooldown * cd));
            range = float(r->Range.number());
            break;
        }
        // Handles gun 3 and also any other id the table holds besides 1 and 2.
        default: {
            const auto [dr, reach, cd] = profile.getConnonRating();
            damage = r->damage + r->updatedamage.at(dr);
            blast = {float(r->Range.at(1) + r->updaterange.at(1) * reach),
                     float(r->Range.at(2) + r->updaterange.at(2) * reach)};
            interval = std::max(kLeastCooldown, float(r->cd + r->updatecooldown * cd));
            range = blast.width;
            break;
        }
        }
    } catch (const ContentError&) {
        eng::Console::printf("raid hero: no numbers for gun %d at the profile's ratings; it does not fire", gun);
        // The damage may already be set when a later lookup throws, so the numbers tick relies on
        // are cleared together.
        damage = 0;
        interval = 0;
        range = 0;
    }
}

void RaidHero::aimAt(const std::shared_ptr<RaidMonster>& monster) {
    aimed_ = monster;
    if (monster) turnTo(monster->getPosition());
}

std::shared_ptr<RaidMonster> RaidHero::nearest(const Monsters& monsters, eng::Vec2 at, float reach) {
    std::shared_ptr<RaidMonster> best;
    float bestD = 0;
    for (const auto& m : monsters) {
        if (!m->isAlive()) continue;
        const float d = m->getPosition().distance(at);
        // A monster exactly at `reach` counts, and on equal distances the earlier one in the list
        // stays. With a reach of 80 and distances 90, 60 and 60, the second monster wins.
        if (d > reach || (best && d >= bestD)) continue;
        best = m;
        bestD = d;
    }
    return best;
}

std::shared_ptr<RaidMonster> RaidHero::target(const Monsters& monsters) const {
    // The tapped monster is not forgotten when it is out of range: the nearest one stands in, and
    // the tapped one takes over again once it is back within range.
    if (auto a = aimed_.lock(); a && a->isAlive() && a->getPosition().distance(pos_) <= range) return a;
    return nearest(monsters, pos_, range);
}

void RaidHero::turnTo(eng::Vec2 p) {
    const eng::Vec2 d = p - pos_;
    // The arguments are swapped on purpose: atan2(x, y) measures from straight up, the way the
    // gunner is drawn, so a point to the right gives 90 and one to the left -90. A point on the
    // hero itself has no direction and leaves the body as it was.
    if (d.length() > 0.001f) body_->setRotation(std::atan2(d.x, d.y) * 180.f / float(M_PI));
}

void RaidHero::tracer(eng::Vec2 to) {
    auto map = map_.lock();
    if (!map) return;
    auto line = eng::DrawNode::create();
    C4 c = gunColour(gun);
    const eng::Vec2 d = to - pos_;
    const float len = std::max(0.001f, d.length());
    // The line starts 30 points out, near the muzzle: for a target at (60, 80) from the hero, len
    // is 100 and the start is at (18, 24). The floor on len prevents a division by zero.
    const eng::Vec2 from = pos_ + d * (30.f / len);
    line->drawSegment(from, to, gun == 1 ? 1.5f : 3.f, c);
    if (gun == 3) {
        line->drawSolidRect({to.x - blast.width / 2, to.y - blast.height / 2},
                            {to.x + blast.width / 2, to.y + blast.height / 2}, {1, 0.55f, 0.15f, 0.35f});
    } else {
        line->drawSolidCircle(to, gun == 1 ? 5.f : 10.f, 0, 12, {1, 0.85f, 0.4f, 0.8f});
    }
    // Above the monsters' hit-point bars, which lie at kFrontZ + 5.
    map->addChild(line, kFrontZ + 10);
    line->runAction(eng::Sequence::create(eng::DelayTime::create(0.08f), eng::RemoveSelf::create()));
}

void RaidHero::tick(float dt, const Monsters& monsters, const std::function<void(RaidMonster&)>& killed) {
    // Cooling goes on without a target, but stops once it passes zero, so waiting never saves up
    // extra shots.
    if (cooldown > 0) cooldown -= dt;
    if (interval <= 0 || damage <= 0) return;
    auto first = target(monsters);
    if (!first) return;
    turnTo(first->getPosition());
    if (cooldown > 0) return;
    // Adding instead of assigning keeps the overshoot of the last tick: -0.02 plus 0.25 gives
    // 0.23, which holds the average rate. If the sum is still negative it is cut to 0, so a tick
    // fires at most once.
    cooldown += interval;
    if (cooldown < 0) cooldown = 0;
    ++shots;

    std::vector<std::shared_ptr<RaidMonster>> hit{first};
    if (gun == 2) {
        // The rest of the salvo goes to the next nearest in range.
        std::vector<std::shared_ptr<RaidMonster>> rest;
        for (const auto& m : monsters)
            if (m != first && m->isAlive() && m->getPosition().distance(pos_) <= range) rest.push_back(m);
        std::sort(rest.begin(), rest.end(), [this](const auto& a, const auto& b) {
            return a->getPosition().distance(pos_) < b->getPosition().distance(pos_);
        });
        // Each monster takes one missile at most: a salvo of 4 with two monsters in range hits
        // two.
        for (size_t i = 0; i < rest.size() && int(hit.size()) < salvo; ++i) hit.push_back(rest[i]);
    } else if (gun == 3) {
        const eng::Vec2 at = first->getPosition();
        for (const auto& m : monsters) {
            if (m == first || !m->isAlive()) continue;
            const eng::Vec2 p = m->getPosition();
            // Only the monster's centre is tested, edges included: a blast of 100 by 80 reaches 50
            // to each side and 40 up and down.
            if (std::abs(p.x - at.x) <= blast.width / 2 && std::abs(p.y - at.y) <= blast.height / 2) hit.push_back(m);
        }
    }
    // `hit` holds its own references, so `killed` may take monsters out of the caller's list
    // during this loop.
    for (const auto& m : hit) {
        if (gun != 3 || m == first) tracer(m->getPosition());
        // blow must stand first: with an empty `killed`, the other order would skip the damage.
        if (m->blow(damage) && killed) killed(*m);
    }
}
