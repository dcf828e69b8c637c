/*
 * Plays a big move on the battle canvas and finishes in hit, which deals the damage and closes the
 * screen. create prepares the flash layer, bolt and bomber once; show attaches them to the current
 * canvas, clears what an earlier play left and picks the move. The thunder strike reaches hit
 * through a frame event and a flash sequence, the air raid through the end of the bomber's flight.
 * Since hit runs later and reads damage, show sets that field before starting either move.
 * setHeroId stands apart: its splash slides over the view.
 */
#include "ui/dlg/DlgSkill.h"

#include <cstdio>
#include <map>

#include "config/ItemConfig.h"
#include "config/SurvivorConfig.h"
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
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "utils/Random.h"

namespace {

constexpr int kSkillLayerZ = 1500;
constexpr float kFlightY = 400;
constexpr float kOffScreen = 300;
constexpr float kRocketHeight = 600;
constexpr float kRocketFall = 0.7f;
constexpr int kRocketSpread = 200;
constexpr float kCraterFade = 3;
constexpr float kBoomFrameDelay = 0.085f;
// The survivor splash sits at mid height, its half portrait 50 points in.
constexpr float kSplashY = 568;

float winWidth() { return eng::Director::getInstance().getWinSize().width; }

std::string lightningClip() {
    char clip[16];
    std::snprintf(clip, sizeof clip, "dg_%d", 5);
    return clip;
}

} // namespace

std::unique_ptr<Dlgbase> DlgSkill::create() {
    auto dlg = std::make_unique<DlgSkill>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    auto win = eng::Director::getInstance().getWinSize();
    dlg->skillLayer = eng::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
    if (eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/shandian"))
        dlg->lightning = eng::Armature::create("shandian");
    if (dlg->lightning) {
        dlg->lightning->setAnchorPoint({0.5f, 0});
        dlg->lightning->setVisible(false);
        // A raw pointer is enough: returning the unique_ptr moves ownership, but the object keeps
        // its address.
        auto* self = dlg.get();
        dlg->lightning->getAnimation()->setFrameEventCallFunc([self](eng::Bone*, const std::string& event, int, int) {
            // The flashes wait for the clip's "t1" event, so the clip sets their timing; other
            // events are ignored.
            if (event != "t1") return;
            self->lightning->getAnimation()->gotoAndPause(0);
            self->flashes = 0;
            // Black, then white three times, fading.
            auto flash = [self](eng::Color3B c, uint8_t alpha) {
                // The colour and opacity are captured by value because the call runs after flash
                // has returned. Each setting stays until the next one replaces it.
                return eng::CallFunc::create([self, c, alpha] {
                    ++self->flashes;
                    self->skillLayer->setColor(c);
                    self->skillLayer->setOpacity(alpha);
                });
            };
            const auto step = [] { return eng::DelayTime::create(kFlashStep); };
            // A step follows each of the four flashes, so hit comes 0.4 s after the event, with
            // flashes at 4.
            self->skillLayer->runAction(eng::Sequence::create(
                flash({0, 0, 0}, 128), step(), flash({255, 255, 255}, 125), step(), flash({255, 255, 255}, 100), step(),
                flash({255, 255, 255}, 100), step(), eng::CallFunc::create([self] { self->hit(); })));
        });
    } else {
        eng::Console::print("DlgSkill: no armature \"shandian\"");
    }
    dlg->bomber = eng::Sprite::create("uix/fight_ui/frame_hongzhaji.png");
    dlg->bomber->setAnchorPoint({0.46f, 0.25f});
    dlg->bomber->setPosition(win.width + kOffScreen, kFlightY);
    return dlg;
}

DlgSkill::DlgSkill() = default;

// The canvas is the parent of these two nodes and could keep them after the dialog is gone, with
// actions that point back at it. The bolt leaves with the skill layer, its parent.
DlgSkill::~DlgSkill() {
    for (const eng::NodePtr& n : {eng::NodePtr(skillLayer), eng::NodePtr(bomber)})
        if (n && n->getParent()) n->removeFromParent();
}

// Move 2 reads item 5. Without a damage value the move still plays, and its hit carries 0.
double DlgSkill::damageOf(int id) {
    const ItemConfig* item = data_itemConfigs.find(id + 3);
    if (!item || !item->damage) {
        eng::Console::print("DlgSkill: item " + std::to_string(id + 3) + " has no damage");
        return 0;
    }
    return *item->damage;
}

// Moves the nodes to the present canvas if they hang on another one or on none. A node can have
// only one parent, so the old link is cut first. Without a canvas it returns false and changes
// nothing.
bool DlgSkill::attach() {
    const eng::LayerPtr& layer = LayerManager::getInstance().get_layer_model();
    if (!layer) return false;
    if (skillLayer->getParent() != layer.get()) {
        if (skillLayer->getParent()) skillLayer->removeFromParent();
        layer->addChild(skillLayer, kSkillLayerZ);
    }
    if (bomber->getParent() != layer.get()) {
        if (bomber->getParent()) bomber->removeFromParent();
        layer->addChild(bomber, kSkillLayerZ);
    }
    if (lightning && lightning->getParent() != skillLayer.get()) skillLayer->addChild(lightning, 1);
    return true;
}

void DlgSkill::show() {
    Dlgbase::show();
    if (auto* v = dynamic_cast<eng::LayerColor*>(view.get())) {
        v->setColor({0, 0, 0});
        v->setOpacity(0);
    }
    flashes = 0;
    rocketsDropped = 0;
    // An id of 1 becomes move 2, the thunder strike.
    playId = data.intAt(1) + 1;
    const eng::Vec2 at{static_cast<float>(data.doubleAt(2)), static_cast<float>(data.doubleAt(3))};
    if (!attach()) {
        eng::Console::print("DlgSkill: no battle canvas to play on");
        return;
    }
    // An earlier play may have left its two-second fade running, which would go on changing the
    // opacity under the new flashes.
    skillLayer->stopAllActions();
    skillLayer->setColor({0, 0, 0});
    skillLayer->setOpacity(0);
    switch (playId) {
    case 2:
        damage = damageOf(playId);
        thunder(at);
        break;
    case 3:
        damage = damageOf(playId);
        airRaid();
        break;
    default:
        eng::Console::print("DlgSkill: move " + std::to_string(playId) + " has no animation");
        break;
    }
}

// Only starts the bolt; the flashes and the hit follow from the frame event set up in create.
void DlgSkill::thunder(eng::Vec2 at) {
    if (!lightning) return;
    AudioManager::getInstance().playEffect("sounds/thunder.mp3");
    lightning->setPosition(at);
    lightning->setVisible(true);
    lightning->getAnimation()->play(lightningClip());
}

void DlgSkill::airRaid() {
    AudioManager::getInstance().playEffect("sounds/airraid.mp3");
    // Ends a flight still under way, whose closing call would otherwise run hit a second time.
    bomber->stopAllActions();
    bomber->setPosition(winWidth() + kOffScreen, kFlightY);
    bomber->runAction(eng::Sequence::create(eng::MoveTo::create(kFlight, {-kOffScreen, kFlightY}),
                                            eng::CallFunc::create([this] { hit(); })));
    // The delay comes before each drop: 1.4 s / 16 gives one rocket every 0.0875 s, and the last
    // falls due as the flight ends.
    skillLayer->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::DelayTime::create(kFlight / kRockets), eng::CallFunc::create([this] { dropRocket(); })),
        kRockets));
}

void DlgSkill::dropRocket() {
    ++rocketsDropped;
    auto* layer = bomber->getParent();
    if (!layer) return;
    const eng::Vec2 from = bomber->getPosition();
    // With the bomber at y 400 the rocket lands between 200 and 600. It starts at y 1000 and falls
    // straight down from the bomber's x.
    const float landY = from.y + static_cast<float>(Random::shared().range(-kRocketSpread, kRocketSpread));
    auto rocket = eng::Sprite::create("uix/rocket.png");
    rocket->setPosition(from.x, from.y + kRocketHeight);
    layer->addChild(rocket, kSkillLayerZ - 1);
    auto* raw = rocket.get();
    const float x = from.x;
    // The landing is for show only, as the damage comes from hit. The last rockets land after hit
    // has asked to hide the screen, so this callback captures the sprite and its landing point but
    // not the dialog.
    rocket->runAction(eng::Sequence::create(
        eng::MoveTo::create(kRocketFall, {x, landY}), eng::CallFunc::create([raw, x, landY] {
            if (eng::Node* parent = raw->getParent()) {
                auto crater = eng::Sprite::create("uix/crater.png");
                crater->setPosition(x, landY);
                parent->addChild(crater);
                auto* c = crater.get();
                crater->runAction(eng::Sequence::create(eng::FadeOut::create(kCraterFade),
                                                        eng::CallFunc::create([c] { c->removeFromParent(); })));
                auto boom = GameWorld::getInstance().effect("eff_bigboom");
                if (boom) {
                    boom->setAnimationPlaySpeed(kBoomFrameDelay);
                    boom->set_parent(parent->getShared(), kSkillLayerZ);
                    boom->get_real_sprite()->setAnchorPoint({0.5f, 0});
                    boom->set_position(x, landY);
                    boom->play("playeffect", true);
                }
            }
            AudioManager::getInstance().playEffect("sounds/expro1.wav");
            GameSceneManager::getInstance().BoomEff();
            // Removal comes last because the steps above still use the rocket's parent, and the
            // sprite may be destroyed here.
            raw->removeFromParent();
        })));
}

void DlgSkill::hit() {
    auto& gsm = GameSceneManager::getInstance();
    // Without a battle screen no zombie is hit, but the layer still fades and the window still
    // closes.
    if (DlgFight* fight = gsm.fight_ui) {
        // A snapshot: a kill takes its zombie out of the table.
        const auto zombies = fight->zombieSnapshot();
        for (const auto& [id, z] : zombies) {
            // An earlier blow in this loop may have taken a zombie out of the live table, so each
            // one is looked up again; those already dying are skipped.
            if (!fight->zombies.count(id) || z->getState() == zombie_state::DIE) continue;
            gsm.blowZombie(*z, damage);
        }
    }
    // The fade runs on the canvas, so it can go on for its 2 s after the window is hidden.
    skillLayer->runAction(eng::FadeOut::create(kFade));
    if (lightning) lightning->setVisible(false);
    GameUIManager::hide_window("skll");
}

void DlgSkill::setHeroId(int survivorId) {
    const auto* s = data_survivorConfigs.find(survivorId);
    // Off screen the slide would never run and the battle's flag would stay up.
    if (!s || s->skillpng.empty() || !view || !isShowing) return;
    DlgFight* fight = GameSceneManager::getInstance().fight_ui;
    if (fight) fight->setShowSkill(true);
    auto frame = eng::Sprite::create("uix/heroIco/" + s->skillpng);
    auto half = eng::Sprite::create("uix/heroIco/half/" + s->png);
    half->setAnchorPoint({0, 0});
    half->setPosition(50, 0);
    frame->addChild(half, -1);
    frame->setAnchorPoint({0, 0.5f});
    const float w = frame->getContentSize().width;
    // The anchor is on the left edge, so x = -w puts the frame just out of sight; a frame 300 wide
    // slides from -300 to 0 and back.
    frame->setPosition(-w, kSplashY);
    view->addChild(frame, 10);
    auto* raw = frame.get();
    frame->runAction(eng::Sequence::create(
        eng::MoveTo::create(kSplashSlide, {0, kSplashY}), eng::DelayTime::create(kSplashHold),
        eng::MoveTo::create(kSplashSlide, {-w, kSplashY}), eng::CallFunc::create([raw] {
            // The battle screen is looked up again because 2.5 s have passed since the splash
            // began and the earlier pointer may no longer hold.
            if (DlgFight* f = GameSceneManager::getInstance().fight_ui) f->setShowSkill(false);
            raw->removeFromParent();
        })));
}
