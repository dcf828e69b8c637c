#include "entity/Hero.h"

#include "config/ContentError.h"
#include "config/SkillConfig.h"
#include "config/SurvivorConfig.h"
#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "engine/ArmatureAnimation.h"
#include "engine/Console.h"
#include "entity/StupidZombie.h"
#include "manager/GameSceneManager.h"
#include "ui/dlg/DlgFight.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kArmatureScale = 0.8f;
constexpr int kBulletZ = 1000;
constexpr int kShotsPerSound = 4;

// Slot 1 to 8 on the front line and on the wall.
constexpr eng::Vec2 kFrontSlots[Hero::kSlots] = {{610, 715}, {571, 729}, {612, 779}, {535, 944},
                                                 {570, 985}, {614, 989}, {540, 1020}, {373, 993}};
constexpr eng::Vec2 kWallSlots[Hero::kSlots] = {{395, 757}, {361, 950}, {397, 934}, {435, 916},
                                                {474, 898}, {361, 1037}, {192, 1019}, {615, 951}};

const eng::LayerPtr& battleLayer() { return LayerManager::getInstance().get_layer_model(); }

eng::Vec2 spritePosition(const StupidZombie& z) {
    const auto& model = z.get_Model();
    if (model && model->get_real_sprite()) return model->get_real_sprite()->getPosition();
    return {z._posX, z._posY};
}

}  // namespace

std::shared_ptr<Hero> Hero::create(int slot) {
    if (slot < 1 || slot > kSlots) {
        eng::Console::print("Hero: there is no battle slot " + std::to_string(slot));
        return nullptr;
    }
    auto hero = std::make_shared<Hero>();
    hero->init(slot);
    return hero;
}

Hero::~Hero() {
    if (armature) {
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        armature->removeFromParent();
    }
    if (view) view->removeFromParent();
    for (auto& bullet : _ammos) bullet->_view->removeFromParent();
}

void Hero::init(int slot) {
    id = slot;
    view = eng::Node::create();
    armature = eng::Armature::create("vhld_rw");
    armature->setScale(kArmatureScale);
    armature->getAnimation()->play(idleClip());
    // The handler is cleared by the destructor, so the raw pointer never dangles.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature*, eng::MovementEventType type, const std::string& clip) {
            if (type == eng::MovementEventType::COMPLETE) onMovement(clip);
        });
    setParam(slot);
    if (const auto& layer = battleLayer()) {
        layer->addChild(view);
        layer->addChild(armature);
    } else {
        eng::Console::print("Hero: no battle layer for slot " + std::to_string(slot));
    }
}

void Hero::setParam(int slot) {
    try {
        const SurvivorConfig& survivor = data_survivorConfigs.at(survivorIdOfSlot(slot));
        const SkillConfig& skill = data_skillConfigs.at(survivor.skillID.at(1));
        damage = skill.damage;
        delayTime = static_cast<float>(skill.cd);
    } catch (const ContentError&) {
        // The content fault was printed; the hero keeps its defaults.
    }
}

std::string Hero::idleClip() const { return "rw" + std::to_string(id) + "_1"; }
std::string Hero::attackClip() const { return "rw" + std::to_string(id) + "_2"; }

void Hero::setPosition(float x, float y) {
    posX = x;
    posY = y;
    view->setPosition(x, y);
    armature->setPosition(x, y);
}

void Hero::setVisible(bool visible) {
    view->setVisible(visible);
    armature->setVisible(visible);
}

bool Hero::isVisible() const { return view->isVisible(); }

void Hero::setZorder(int z) { armature->setLocalZOrder(z); }

void Hero::tick(float dt) {
    Targets own;
    tick(dt, own);
}

void Hero::tick(float dt, Targets& targets) {
    auto& gsm = GameSceneManager::getInstance();
    DlgFight* fight = gsm.fight_ui;
    if (!fight) return;

    time += dt;
    if (time >= delayTime && !fight->zombies.empty()) {
        // Aim at the first zombie well inside the screen, else at the last one.
        for (auto& [zid, zombie] : fight->zombies) {
            const eng::Vec2 p = spritePosition(*zombie);
            tx = p.x;
            ty = p.y;
            if (p.x > 0 && p.y > 10) break;
        }
        armature->getAnimation()->play(attackClip());
        time = 0;
    }

    // The snapshot the bullets of this tick meet: the shared one while it is
    // current, else the table as the first bullet in flight finds it. The
    // zombies are held from the first hit on, as a kill may take one out of
    // the table.
    std::vector<std::shared_ptr<StupidZombie>> held;
    bool looked = false;

    for (auto& bullet : _ammos) {
        bullet->tick(dt);
        if (bullet->getState() != bullet_state::fly) continue;
        if (!looked) {
            looked = true;
            if (!targets.current) {
                targets.current = true;
                targets.zombies.clear();
                for (auto& [zid, zombie] : fight->zombies) targets.zombies.push_back(zombie.get());
                targets.boxes.resize(targets.zombies.size());
                targets.boxRead.assign(targets.zombies.size(), 0);
            }
        }
        auto& zombies = targets.zombies;
        const eng::Vec2 p = bullet->get_position();
        // Only a hit changes the bullet: its state is looked at after each.
        for (size_t i = 0; i < zombies.size(); ++i) {
            auto& box = targets.boxes[i];
            if (targets.boxRead[i] != targets.hits) {
                targets.boxRead[i] = targets.hits;
                box = {};
                if (const auto rect = zombies[i]->getRect())
                    box = {true, rect->getMinX(), rect->getMaxX(), rect->getMinY(), rect->getMaxY()};
            }
            if (!box.has) continue;
            if (p.x < box.minX || p.x > box.maxX || p.y < box.minY || p.y > box.maxY) continue;
            if (held.empty()) {
                held.reserve(zombies.size());
                for (StupidZombie* z : zombies)
                    held.push_back(std::static_pointer_cast<StupidZombie>(z->shared_from_this()));
            }
            targets.current = false;
            ++targets.hits;
            gsm.blowZombie(*zombies[i], damage, Weapon::hero);
            bullet->hit();
            if (bullet->getState() != bullet_state::fly) break;
        }
    }
}

void Hero::onMovement(const std::string& clip) {
    if (clip != attackClip()) return;
    fire(tx, ty);
    armature->getAnimation()->play(idleClip());
}

void Hero::fire(float x, float y) {
    count += 1;
    if (count >= kShotsPerSound) {
        count = 0;
        if (id == 1) AudioManager::getInstance().playEffect("sounds/manatk.mp3");
        if (id == 4) AudioManager::getInstance().playEffect("sounds/womanakt.mp3");
    }

    // The line from the hero to the aim point; a point on the hero itself
    // counts as level with it.
    const double dx = posX - x;
    const double dy = posY - y;
    const double theta =
        (dx == 0 && dy == 0) ? 0.0 : std::atan(dy / dx) * 180.0 / std::numbers::pi;
    const double phi = 180.0 - theta;

    BulletPtr bullet;
    for (auto& b : _ammos) {
        if (b->getState() == bullet_state::ready) {
            bullet = b;
            break;
        }
    }
    if (!bullet) {
        bullet = Bullet::create("", true, std::to_string(id));
        if (const auto& layer = battleLayer()) layer->addChild(bullet->_view, kBulletZ);
        _ammos.push_back(bullet);
    }

    bullet->setParam(1, damage);
    const double rad = theta * std::numbers::pi / 180.0;
    double vx = speed * std::cos(rad);
    double vy = speed * std::sin(rad);
    if (vy >= 0) {
        vx = -vx;
        vy = -vy;
    }
    // atan folds the upper half onto the lower one: a target above flips back.
    if (posY < y) {
        vx = -vx;
        vy = -vy;
    }
    const double rotation = phi >= 180 ? phi - 180 : phi;
    bullet->fire(posX, posY, static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(rotation));
}

Hero* Hero::isSelected(float x, float y) { return view->getBoundingBox().containsPoint({x, y}) ? this : nullptr; }

std::optional<eng::Vec2> Hero::slotPosition(int typeID, int slot) {
    if (slot < 1 || slot > kSlots) return std::nullopt;
    if (typeID == 1) return kFrontSlots[slot - 1];
    if (typeID == 2) return kWallSlots[slot - 1];
    return std::nullopt;
}

void Hero::placeHeroes(const Heroes& heroes, const UserManager::Chart& herolock, int day, int typeID) {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int survivor = survivorIdOfSlot(slot);
        const auto& hero = heroes[slot - 1];
        if (!hero) continue;
        // Herolock is indexed by survivor id from 1; an empty item reads as 0.
        std::optional<int> flag;
        if (static_cast<size_t>(survivor) <= herolock.size()) flag = herolock[survivor - 1].value_or(0);
        // Survivor 1 fights on day 4 for that battle only.
        if (survivor == 1 && day == 4) flag = 1;
        if (!flag) continue;
        if (*flag == 0) {
            hero->setVisible(false);
        } else if (*flag == 1) {
            const auto at = slotPosition(typeID, slot);
            if (!at) {
                eng::Console::print("Hero: no slot positions for line " + std::to_string(typeID));
                continue;
            }
            hero->setVisible(true);
            hero->setZorder(slot);
            hero->setPosition(at->x, at->y);
        }
    }
}
