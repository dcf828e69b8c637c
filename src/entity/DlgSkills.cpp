#include "entity/DlgSkills.h"

#include <cstdio>
#include <map>

#include "config/ItemConfig.h"
#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "entity/StupidZombie.h"
#include "manager/GameSceneManager.h"
#include "ui/dlg/DlgFight.h"
#include "utils/Random.h"

namespace {

// The strike's clip, "dg_" and the strike kind 5.
std::string lightningClip() {
    char clip[16];
    std::snprintf(clip, sizeof clip, "dg_%d", 5);
    return clip;
}

constexpr int kStrikes = 3;
constexpr float kFlashStep = 0.1f;
constexpr uint8_t kFlashOpacity = 128;
constexpr float kFlashFade = 0.5f;
constexpr float kFlightY = 400;
constexpr float kFlightOffScreen = 300;
constexpr float kFlight = 2;
constexpr int kBombs = 15;
constexpr float kBombEvery = 0.1f;
constexpr float kBombHeight = 600;
constexpr float kBombFall = 0.7f;
constexpr int kBombSpread = 350;
constexpr float kCraterFade = 3;
constexpr float kBigMoveFrameDelay = 0.085f;

float screenWidth() { return eng::Director::getInstance().getVisibleSize().width; }

int randomInt(int lo, int hi) { return static_cast<int>(Random::shared().range(lo, hi)); }

// The damage per pass of a move: item 5 for the thunder strike, 6 for the air raid.
double damageOfKind(int kind) {
    const ItemConfig* item = data_itemConfigs.find(kind + 4);
    if (!item || !item->damage) {
        eng::Console::print("DlgSkills: item " + std::to_string(kind + 4) + " has no damage");
        return 0;
    }
    return *item->damage;
}

}  // namespace

DlgSkills& DlgSkills::getInstance() {
    static DlgSkills instance;
    instance.attach();
    return instance;
}

eng::NodePtr DlgSkills::attach() {
    const eng::LayerPtr& layer = LayerManager::getInstance().get_layer_model();
    if (!layer) return nullptr;
    // A rebuilt stack gets nodes of its own: the old ones belong to the old
    // scene and its clock.
    if (layer_.lock() != layer || !lightning) {
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/shandian");
        lightning = eng::Armature::create("shandian");
        lightning->setAnchorPoint({0.5f, 0});
        lightning->getAnimation()->setFrameEventCallFunc(
            [this](eng::Bone*, const std::string& event, int, int) {
                if (event == "t1") onStrikeEvent();
            });
        // Between moves the lightning rests at the clip's empty first frame,
        // from the start as after a strike.
        lightning->getAnimation()->play(lightningClip());
        lightning->getAnimation()->gotoAndPause(0);
        const eng::Size size = eng::Director::getInstance().getVisibleSize();
        flash = eng::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
        bomber = eng::Sprite::create("uix/fight_ui/frame_hongzhaji.png");
        bomber->setAnchorPoint({0.46f, 0.25f});
        bomber->setPosition(screenWidth() + kFlightOffScreen, kFlightY);
        waiting_.clear();
        layer_ = layer;
    }
    // A battle layer that was cleared takes the nodes back.
    const std::pair<eng::NodePtr, int> nodes[] = {{lightning, 2000}, {flash, 2001}, {bomber, 2000}};
    for (const auto& [node, z] : nodes) {
        if (node->getParent() == layer.get()) continue;
        if (node->getParent()) node->removeFromParent();
        layer->addChild(node, z);
    }
    return layer;
}

void DlgSkills::playSkill(int kind) {
    const eng::NodePtr layer = attach();
    if (!layer) {
        eng::Console::print("DlgSkills: no battle layer to play on");
        return;
    }
    skillHert = damageOfKind(kind);

    if (kind == 1) {
        auto run = std::make_shared<Thunder>();
        run->damage = skillHert;
        SDNum = run->SDNum;
        strike(run);
        return;
    }

    bomber->stopAllActions();
    bomber->setPosition(screenWidth() + kFlightOffScreen, kFlightY);
    bomber->runAction(eng::MoveTo::create(kFlight, {-kFlightOffScreen, kFlightY}));
    AudioManager::getInstance().playEffect("sounds/airraid.mp3");

    const double damage = skillHert;
    // A node of its own for each move's timers, so moves that overlap never
    // stop each other's steps; it removes itself at the end.
    auto timer = eng::Node::create();
    addUnderWay(layer, timer);
    auto* raw = timer.get();
    timer->runAction(eng::Sequence::create(
        eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(kBombEvery), eng::CallFunc::create([this] {
                                                      const eng::Vec2 at = bomber->getPosition();
                                                      dropBomb(at.x, at.y);
                                                  })),
                            kBombs),
        eng::DelayTime::create(kFlight - kBombs * kBombEvery), eng::CallFunc::create([raw, damage] {
            sendHerd(damage);
            raw->removeFromParent();
        })));
}

void DlgSkills::strike(const std::shared_ptr<Thunder>& run) {
    if (!attach()) return;
    AudioManager::getInstance().playEffect("sounds/thunder.mp3");
    lightning->setPosition(static_cast<float>(randomInt(100, 400)), static_cast<float>(randomInt(100, 600)));
    waiting_.push_back(run);
    lightning->getAnimation()->play(lightningClip());
}

void DlgSkills::onStrikeEvent() {
    lightning->getAnimation()->gotoAndPause(0);
    GameSceneManager::getInstance().BoomEff();
    const eng::NodePtr layer = layer_.lock();
    auto runs = std::move(waiting_);
    waiting_.clear();
    if (!layer) return;
    for (const auto& run : runs) {
        run->SDNum += 1;
        SDNum = run->SDNum;
        flashStep = 0;
        auto timer = eng::Node::create();
        addUnderWay(layer, timer);
        auto* raw = timer.get();
        auto step = [this](eng::Color3B colour) {
            return eng::CallFunc::create([this, colour] {
                ++flashStep;
                flash->stopAllActions();
                flash->setColor(colour);
                flash->setOpacity(kFlashOpacity);
            });
        };
        timer->runAction(eng::Sequence::create(
            eng::DelayTime::create(kFlashStep), step({0, 0, 0}), eng::DelayTime::create(kFlashStep),
            step({255, 0, 0}), eng::DelayTime::create(kFlashStep), step({255, 255, 255}),
            eng::DelayTime::create(kFlashStep), eng::CallFunc::create([this, run] {
                ++flashStep;
                sendHerd(run->damage);
                flash->stopAllActions();
                flash->runAction(eng::FadeOut::create(kFlashFade));
            }),
            eng::DelayTime::create(kFlashFade), eng::CallFunc::create([this, run, raw] {
                if (run->SDNum <= kStrikes) strike(run);
                raw->removeFromParent();
            })));
    }
}

void DlgSkills::dropBomb(float x, float y) {
    const eng::NodePtr layer = layer_.lock();
    if (!layer) return;
    auto bomb = eng::Sprite::create("uix/rocket.png");
    bomb->setPosition(x, y + kBombHeight);
    addUnderWay(layer, bomb, 1999);
    const float landY = y + static_cast<float>(randomInt(-kBombSpread, kBombSpread));
    auto* raw = bomb.get();
    bomb->runAction(eng::Sequence::create(
        eng::MoveTo::create(kBombFall, {x, landY}), eng::CallFunc::create([this, raw, x, landY] {
            eng::Node* parent = raw->getParent();
            if (parent) {
                auto crater = eng::Sprite::create("uix/crater.png");
                crater->setPosition(x, landY);
                addUnderWay(parent->getShared(), crater);
                auto* craterRaw = crater.get();
                crater->runAction(eng::Sequence::create(eng::FadeOut::create(kCraterFade),
                                                        eng::CallFunc::create([craterRaw] { craterRaw->removeFromParent(); })));

                auto boom = GameWorld::getInstance().effect("eff_bigboom");
                boom->setAnimationPlaySpeed(kBigMoveFrameDelay);
                boom->set_parent(parent->getShared(), 1500);
                boom->get_real_sprite()->setAnchorPoint({0.5f, 0});
                boom->set_position(x, landY);
                boom->play("playeffect", true);
                booms_.push_back(boom);
            }
            AudioManager::getInstance().playEffect("sounds/expro1.wav");
            GameSceneManager::getInstance().BoomEff();
            raw->removeFromParent();
        })));
}

void DlgSkills::addUnderWay(const eng::NodePtr& layer, const eng::NodePtr& node, int z) {
    layer->addChild(node, z);
    std::erase_if(underWay_, [](const std::weak_ptr<eng::Node>& n) {
        const auto alive = n.lock();
        return !alive || !alive->getParent();
    });
    std::erase_if(booms_, [](const std::weak_ptr<Effect>& e) {
        const auto alive = e.lock();
        return !alive || alive->isDestroyed();
    });
    underWay_.push_back(node);
}

void DlgSkills::endMoves() {
    for (const auto& weak : underWay_)
        if (auto node = weak.lock()) node->removeFromParent();
    underWay_.clear();
    for (const auto& weak : booms_)
        if (auto boom = weak.lock()) boom->destroy();
    booms_.clear();
    // A strike waiting for its "t1" never comes.
    waiting_.clear();
    if (lightning) {
        lightning->getAnimation()->play(lightningClip());
        lightning->getAnimation()->gotoAndPause(0);
    }
    if (flash) {
        flash->stopAllActions();
        flash->setOpacity(0);
    }
    if (bomber) {
        bomber->stopAllActions();
        bomber->setPosition(screenWidth() + kFlightOffScreen, kFlightY);
    }
}

void DlgSkills::sendHerd() { sendHerd(skillHert); }

void DlgSkills::sendHerd(double damage) {
    eng::Console::print("计算伤害");
    auto& gsm = GameSceneManager::getInstance();
    DlgFight* fight = gsm.fight_ui;
    if (!fight) return;
    // A snapshot in ascending id: a kill may take a zombie out of the table.
    const auto snapshot = fight->zombieSnapshot();
    for (const auto& [id, zombie] : snapshot) {
        if (!fight->zombies.count(id) || zombie->getState() == zombie_state::DIE) continue;
        gsm.blowZombie(*zombie, damage);
    }
}
