/*
 * Keeps a monster's position, path, hit points and state in step with its sprite and its bar.
 * Every move goes through place, which shifts both pictures, and the state decides which calls
 * act: walk only while walking, blow until death. The owner drives it by calling walk and by
 * switching between striking and walking.
 */
#include "entity/RaidMonster.h"

#include "config/MonsterConfig.h"
#include "engine/LayerColor.h"

#include <cmath>

namespace {

// Lower on the map draws in front; the map is well under 4000 points high.
constexpr int kFrontZ = 4000;
constexpr float kBarWidth = 30, kBarHeight = 4;

} // namespace

std::shared_ptr<RaidMonster> RaidMonster::create(const MonsterConfig& record, const eng::NodePtr& map, eng::Vec2 at) {
    std::shared_ptr<RaidMonster> m(new RaidMonster());
    m->kind_ = record.id;
    m->blood_ = m->fullBlood_ = record.blood;
    m->speed_ = float(record.moveSpeed * 20.0);
    m->attack_ = int(std::lround(record.damage));
    m->model_ = std::make_unique<Model>("zombie");
    m->model_->setAnimationPlaySpeed(float(record.animateSpeed));
    m->model_->set_parent(map);
    m->model_->get_real_sprite()->setScale(float(record.scale) * kLookScale);
    // Hidden until the first hit.
    m->bar_ = eng::LayerColor::create({20, 10, 8, 220}, kBarWidth + 2, kBarHeight + 2);
    m->barFill_ = eng::LayerColor::create({230, 50, 40, 255}, kBarWidth, kBarHeight);
    m->barFill_->setAnchorPoint({0, 0});
    m->barFill_->setPosition(1, 1);
    m->bar_->addChild(m->barFill_);
    m->bar_->setVisible(false);
    if (map) map->addChild(m->bar_, kFrontZ + 5);
    // place moves the sprite and the bar, so both must exist by now.
    m->place(at);
    m->model_->play(m->clip("_walk"));
    return m;
}

RaidMonster::~RaidMonster() {
    if (model_) model_->destroy();
    if (bar_) bar_->removeFromParent();
}

void RaidMonster::showBlood() {
    const bool hurt = state_ != State::Dead && blood_ < fullBlood_ && fullBlood_ > 0;
    bar_->setVisible(hurt);
    // The fill is anchored at its left edge, so it shrinks towards the left: 30 of 120 hit points
    // leave a quarter of the width.
    if (hurt) barFill_->setScaleX(float(blood_ / fullBlood_));
}

const eng::SpritePtr& RaidMonster::getSprite() const { return model_->get_real_sprite(); }

// Kind 3 with "_walk" gives "zombie3_walk".
std::string RaidMonster::clip(const char* name) const { return "zombie" + std::to_string(kind_) + name; }

void RaidMonster::place(eng::Vec2 p) {
    pos_ = p;
    const auto& sprite = model_->get_real_sprite();
    sprite->setPosition(p);
    sprite->setLocalZOrder(kFrontZ - int(p.y));
    // Centres the 32-point frame, which is the bar plus a border of one point, over the monster
    // and keeps it above the scaled sprite.
    bar_->setPosition(p.x - kBarWidth / 2 - 1, p.y + 32 * sprite->getScaleY() + 4);
}

void RaidMonster::setPath(std::vector<eng::Vec2> points, Cell goal) {
    path_ = std::move(points);
    next_ = 0;
    goal_ = goal;
}

// The pointer leads into path_ and is valid only until the next setPath.
const eng::Vec2* RaidMonster::nextPoint() const { return pathDone() ? nullptr : &path_[next_]; }

void RaidMonster::walk(float dt) {
    if (state_ != State::Walk) return;
    float left = speed_ * dt;
    while (left > 0 && next_ < path_.size()) {
        const eng::Vec2 to = path_[next_];
        const eng::Vec2 d = to - pos_;
        const float len = d.length();
        if (len > 0.001f) getSprite()->setRotation(std::atan2(d.x, d.y) * 180.f / float(M_PI));
        // Distance left over at a point carries on to the next: with 20 points to go and a corner
        // 8 away, the monster walks 12 past the corner in the same call. A point it already stands
        // on is used up without a turn.
        if (len <= left) {
            place(to);
            left -= len;
            ++next_;
        } else {
            place(pos_ + d * (left / len));
            left = 0;
        }
    }
}

void RaidMonster::startStriking() {
    // Repeated calls are ignored, so they restart neither the clip nor the clock.
    if (state_ != State::Walk) return;
    state_ = State::Strike;
    // The first strike is due a full second after the monster arrives. This class only sets the
    // clock and never counts it down.
    strikeClock = 1.0f;
    model_->play(clip("_attack"));
}

void RaidMonster::startWalking() {
    if (state_ != State::Strike) return;
    state_ = State::Walk;
    model_->play(clip("_walk"));
}

bool RaidMonster::blow(double damage) {
    if (state_ == State::Dead) return false;
    blood_ -= damage;
    if (blood_ > 0) {
        showBlood();
        return false;
    }
    state_ = State::Dead;
    showBlood();
    // The model belongs to the monster and holds this callback, so a shared pointer in it could
    // keep the monster alive for good. With a weak one, a monster destroyed during the clip is
    // simply passed over.
    std::weak_ptr<RaidMonster> self = weak_from_this();
    model_->play(clip("_die"), true, [self] {
        if (auto m = self.lock()) {
            m->gone_ = true;
            m->model_->remove_sprite();
        }
    });
    return true;
}
