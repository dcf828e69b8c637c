/*
 * Runs the battle screen: it spawns and paces the zombies, turns touches into gunfire and draws
 * the HUD, the banners and the tutorial shots. create builds the layout, the skills and the eight
 * heroes once; show then fetches the guns, resets the day and schedules tick, which does nothing
 * while game_pause is set. The driver singleton holds the counts and hit points that the pacing
 * and the HUD read, while the table of zombies lives here and is passed to createMonster. Scripted
 * scenes take callbacks, and the opening banner's last step resumes the battle that resetDays left
 * paused.
 */
#include "ui/dlg/DlgFight.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/AudioManager.h"
#include "core/GameWorld.h"
#include "engine/ArmatureDataManager.h"
#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ModelTable.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "entity/Bullet.h"
#include "entity/Connon.h"
#include "entity/Hero.h"
#include "entity/MachineGun.h"
#include "entity/RocketGun.h"
#include "entity/Skill.h"
#include "entity/StupidZombie.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"
#include "utils/Random.h"

namespace {

constexpr const char* kButtonNames[] = {"skill1", "skill2", "skill3", "skill4", "btn_stop", "btn_set"};
constexpr const char* kArmatures[] = {"uix/Armature/vhld_rw", "uix/Armature/vhld_zd",
                                      "uix/Armature/skillblow", "uix/Armature/guangquan",
                                      "uix/Armature/button"};
// What the battle first shows in the middle of a fight: loaded with the
// screen (under the loading bar) so the first explosion does not stall a frame.
constexpr const char* kBattleModels[] = {"zombie", "eff_fire", "criticalBlood", "eff_bigboom", "crash"};
constexpr const char* kBattleImages[] = {"uix/bullet.png", "uix/connector.png", "uix/rocket.png",
                                         "uix/crater.png", "Particles/smoke.png"};
const eng::Vec2 kScreenCentre{320, 568};
const eng::Vec2 kDayLabelCorner{123, 1114};
// Where the auto-fire's pointer lets go: the middle of the target block.
const eng::Vec2 kAutoFireAim{320, 428};
constexpr float kAutoFireGlide = 2;
constexpr float kAimFollowerPeriod = 0.1f;
constexpr int kTickCountCrowd = 10;
constexpr float kCrowdRadius = 40;
constexpr int kCrowdFellows = 3;

GameSceneManager& driver() { return GameSceneManager::getInstance(); }

// Pauses or resumes a node's own actions and those of its children.
void pauseTree(eng::Node* node, bool paused) {
    if (!node) return;
    if (paused) {
        node->pause();
    } else {
        node->resume();
    }
    for (auto& child : node->getChildren()) pauseTree(child.get(), paused);
}

}  // namespace

std::unique_ptr<Dlgbase> DlgFight::create() {
    auto dlg = std::make_unique<DlgFight>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

// Squares a little wider than the crowd radius, so that no rounding of a
// distance can put two fellows of one crowd two squares apart.
DlgFight::DlgFight() : crowdGrid_(kCrowdRadius + 1) {
    for (int i = 0; i < 8; ++i) soundss[i] = "sounds/" + std::to_string(i + 1) + ".mp3";
}

// The scheduled functions and the touch listener capture this, so they have to be taken off before
// the object goes. Scheduler::current() is tested first because the window may be destroyed when
// there is no scheduler left.
DlgFight::~DlgFight() {
    if (tickId_ != 0 && eng::Scheduler::current()) eng::Scheduler::current()->unscheduleGlobal(tickId_);
    if (interval != 0 && eng::Scheduler::current()) eng::Scheduler::current()->unscheduleGlobal(interval);
    if (listener_) eng::Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
}

eng::ui::Widget* DlgFight::widget(const std::string& name) const {
    if (!_widget) return nullptr;
    if (_widget->getName() == name) return _widget.get();
    // The HUD asks for the same few widgets at every kill: remember where they
    // were found for as long as they stay in this layout.
    if (auto it = widgetCache_.find(name); it != widgetCache_.end()) {
        // The cache holds weak pointers, so it does not keep a removed widget alive. A hit counts
        // only if the walk up the parents still reaches this layout's root; otherwise the entry is
        // dropped and the name is searched for again.
        if (auto node = it->second.lock()) {
            for (eng::Node* up = node->getParent(); up; up = up->getParent())
                if (up == _widget.get()) return static_cast<eng::ui::Widget*>(node.get());
        }
        widgetCache_.erase(it);
    }
    eng::ui::Widget* found = eng::ui::LayoutReader::seekWidgetByName(_widget.get(), name);
    // Only hits are stored: a name that is not found is searched for again at the next call, so a
    // widget added later is still picked up.
    if (found) widgetCache_[name] = found->weak_from_this();
    return found;
}

void DlgFight::initDlg() {
    if (_widget) {
        // The layout sits above the blood overlay (z 5 on the view) only where
        // it draws; the transparent parts let the battle show through.
        _widget->setLocalZOrder(2);
        _widget->setPosition(kScreenCentre);
    }
    if (auto* hp = widget("text_hp")) hp->setLocalZOrder(2);
    mask = widget("mask");
    panel_tip = widget("panel_tip");
    if (mask) mask->setVisible(false);
    if (panel_tip) panel_tip->setVisible(false);

    for (int i = 0; i < 4; ++i) {
        skillButtons[i] = widget("skill" + std::to_string(i + 1));
        skills[i] = Skill::create(skillButtons[i], i + 1);
    }
    for (const char* name : kButtonNames) {
        auto* button = widget(name);
        if (!button) {
            eng::Console::print(std::string("DlgFight: layout has no ") + name);
            continue;
        }
        button->setTouchEnabled(true);
        // The listener outlives this loop, so it captures its own copy of the name.
        std::string key = name;
        button->addTouchEventListener([this, key](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) onButton(key);
        });
    }

    if (view) {
        listener_ = eng::EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](eng::Touch* t, eng::Event*) { return onTouchBegan(t->getLocation()); };
        listener_->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onTouchMoved(t->getLocation()); };
        listener_->onTouchEnded = [this](eng::Touch* t, eng::Event*) { onTouchEnded(t->getLocation()); };
        listener_->onTouchCancelled = [this](eng::Touch*, eng::Event*) { onTouchCancelled(); };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, view.get());
        // The view also serves as the node on which guideEvent runs its delays. Without a view
        // there is neither touch input nor any delayed guide event.
        guideNode_ = view;
    }

    auto& armatures = eng::ArmatureDataManager::getInstance();
    for (const char* file : kArmatures) {
        armatures.addArmatureFileInfo(file);
        armatures.preloadTextures(file);
    }
    for (const char* name : kBattleModels)
        if (auto table = eng::ModelTable::load(name)) table->preloadSheets();
    for (const char* image : kBattleImages) eng::Director::getInstance().getTextureCache().addImage(image);
    // The eight survivors wait at the centre until a battle places them.
    for (int slot = 1; slot <= 8; ++slot) {
        heros[slot - 1] = Hero::create(slot);
        heros[slot - 1]->setPosition(kScreenCentre.x, kScreenCentre.y);
    }
}

// --- buttons -------------------------------------------------------------------

void DlgFight::onButton(const std::string& name) {
    // The first two buttons cost a stored charge and go through spendCharge; the other two fire
    // their skill directly. Both tip buttons pause the driver after asking for their window, with
    // different screen data to tell the two uses apart.
    if (name == "skill1") {
        spendCharge(1);
    } else if (name == "skill2") {
        spendCharge(2);
    } else if (name == "skill3") {
        skills[2]->onTouch();
    } else if (name == "skill4") {
        skills[3]->onTouch();
        guideEvent("womangod", 1);
    } else if (name == "btn_stop") {
        GameUIManager::setshow_window("tip", ScreenData{1, 2});
        driver().onPause();
    } else if (name == "btn_set") {
        GameUIManager::setshow_window("tip", ScreenData{2});
        driver().onPause();
    }
}

void DlgFight::spendCharge(int index) {
    auto& user = UserManager::getInstance();
    const bool airRaid = index == 1;
    // The count is worked out before anything is stored. With 1 charge left, stock is 0, which is
    // saved and the skill fires; with 0 left, stock is -1, so nothing is saved and the pack is
    // offered with the battle paused.
    const int stock = MathUtils::addClamped(airRaid ? user.getHZCount() : user.getLLCount(), -1);
    if (stock < 0) {
        // Out of charges: offer the big-move pack instead.
        driver().onPause();
        GameUIManager::setshow_window("gift", ScreenData{9, 1});
        return;
    }
    if (airRaid) {
        user.setHZCount(stock);
        user.setUseKXCount(MathUtils::addClamped(user.getUseKXCount(), 1));
        setCounter("hongjiang", stock);
    } else {
        user.setLLCount(stock);
        user.setUseLLCount(MathUtils::addClamped(user.getUseLLCount(), 1));
        setCounter("luolei", stock);
    }
    skills[index - 1]->onTouch();
    GameUIManager::hide_window("guide");
}

void DlgFight::setCounter(const std::string& name, int value) {
    auto* holder = widget(name);
    if (!holder) return;
    // Both counters name their text "count", so the search starts at the holder; from the layout's
    // root it could find the other counter's text.
    auto* count = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::seekWidgetByName(holder, "count"));
    if (count) count->setString(std::to_string(value));
}

// Hides or shows the two charge-driven buttons together with their counters. The buttons skill3
// and skill4 are not affected.
void DlgFight::setSkillButtonsVisible(bool visible) {
    for (const char* name : {"skill1", "skill2", "hongjiang", "luolei"}) {
        if (auto* w = widget(name)) w->setVisible(visible);
    }
}

void DlgFight::updataUI() {
    auto& user = UserManager::getInstance();
    setCounter("hongjiang", user.getHZCount());
    setCounter("luolei", user.getLLCount());
}

// --- battle flow -----------------------------------------------------------------

void DlgFight::show() {
    Dlgbase::show();
    AudioManager::getInstance().playBackgroundMusic(std::string("sounds/battle.mp3"), true);
    AudioManager::getInstance().preloadEffect("sounds/heartbeat.mp3");

    // These are plain pointers into guns that the driver hands out. They are fetched again at each
    // show, and the rest of the code tests them for null before use.
    machineGun = driver().createMachineGun().get();
    rocketGun = driver().createRocketGun().get();
    connon = driver().createConnon().get();
    // Every battle starts with its buttons ready: cleared, then bound.
    constexpr int kSkillIds[] = {2, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        skills[i]->setSkillID(0, 2);
        // The ids are not in button order: skill1 is bound to id 2 and skill2 to id 1, while the
        // last two match their buttons.
        skills[i]->setSkillID(kSkillIds[i], 2);
    }
    curSkillIndex = 0;
    updataUI();

    resetDays();

    auto& scheduler = eng::Director::getInstance().getScheduler();
    // Dropping an earlier schedule first keeps a second show without an onExit between from
    // running tick twice per frame, which would double the speed of the battle.
    if (tickId_ != 0) scheduler.unscheduleGlobal(tickId_);
    tickId_ = scheduler.scheduleGlobal([this](float dt) { tick(dt); }, 0);

    // Heroes are placed after resetDays because the placement reads the day and the type from the
    // driver, and resetDays has just run its init.
    Hero::placeHeroes(heros, UserManager::getInstance().getHerolock(), driver().days, driver().typeID);

    showStartFight();
}

// Puts the battle back to its first moment and leaves the driver paused. The local table is
// cleared along with the world's entities, so that tick does not walk zombies of the last battle,
// and the wave flags and showBS are cleared so that the holds and the pack offer can happen again.
void DlgFight::resetDays() {
    zombies.clear();
    GameWorld::getInstance().destroy_allentity();
    driver().init();
    tickCount = 0;
    state = dlgfight_state::normal;
    changeRefreshMonster(1, 1);
    setShowSkill(false);
    removeBlood();
    driver().onPause();
    isWave = false;
    wave1 = false;
    wave2 = false;
    showBS = false;
}

// Sets the spawn rhythm: n zombies each time d seconds have passed. (0.5, 1) gives about two a
// second, and (0, 1) gives one on every tick. (2, 0) is a hold: nothing spawns, but runPacing
// still looks every two seconds, which is how a hold can end.
void DlgFight::changeRefreshMonster(float d, int n) {
    delta_time = d;
    times_count = n;
}

// The order matters: the guns tick before the zombies, so hits are tested against the places the
// bullets have just reached, and new zombies are spawned before the walk, so they take their first
// step in the same tick.
void DlgFight::tick(float dt) {
    if (game_pause) return;
    auto& gsm = driver();
    gsm.game_time += dt;

    Hero::Targets targets;
    for (auto& hero : heros) {
        if (hero && hero->isVisible()) hero->tick(dt, targets);
    }

    SoundDelay -= dt;
    if (SoundDelay <= 0) {
        SoundDelay = static_cast<float>(Random::shared().range(3, 7));
        // The upper bound passed is the last index, 7 for the eight sounds.
        const auto pick = Random::shared().range(0, static_cast<int64_t>(soundss.size()) - 1);
        AudioManager::getInstance().playEffect(soundss[static_cast<size_t>(pick)]);
    }

    time += dt;
    if (time >= delta_time) {
        // The clock restarts at zero and drops what ran over, so a long frame brings one batch,
        // not several. With a delta of 0.5 and frames of 0.3 seconds, a batch comes at 0.6.
        time = 0;
        for (int i = 0; i < times_count; ++i) gsm.createMonster(zombies);
        runPacing();
    }

    if (machineGun) machineGun->tick(dt);
    if (rocketGun) rocketGun->tick(dt);
    if (connon) connon->tick(dt);

    tickZombies(dt);
    checkBigMoveOffer();
}

// The pause comes before the warning is built, so the field stands still while the sign plays. The
// callback resumes the driver first and raises the guide event after, when the battle runs again.
void DlgFight::warnThenResume() {
    driver().onPause();
    showWarning([] {
        GameSceneManager::getInstance().onResume();
        GuideEvents::raise("warning");
    });
}

void DlgFight::runPacing() {
    auto& gsm = driver();
    const int M = gsm.zombie_max_count;
    const int C = gsm.zombie_cur_count;
    const int S = gsm.zombie_cur_show_count;
    const int K = gsm.zombie_cur_kill_count;
    // Whole-number quarter marks of the day's zombies: M = 100 gives 25, 50 and 75, and M = 50
    // gives 12, 25 and 37. C counts the spawned, S those on the field and K the killed. Some steps
    // below test C with ==, which works because times_count is at most 1; a larger batch could
    // step over a mark.
    const int Q = M / 4;
    const int H = M / 2;
    const int T = M * 3 / 4;

    if (gsm.days <= 0) {
        // The endless mode: keep about fifty on the field.
        changeRefreshMonster(1, S <= 50 ? 1 : 0);
        return;
    }

    // The first day has a single hold. Spawning speeds up after the first zombie and stops at the
    // quarter mark; once the field is empty the warning plays and the rest come one per tick. The
    // hold is set before the test for an empty field, so that the faster rhythm has the last word.
    if (gsm.days == 1) {
        if (C == 1) {
            changeRefreshMonster(0.5f, 1);
        } else if (C == Q) {
            changeRefreshMonster(2, 0);
        }
        if (C == Q && S == 0) {
            warnThenResume();
            changeRefreshMonster(0, 1);
        }
        return;
    }

    // Later days hold at each quarter mark. With M = 100, spawning stops at 25 until the field is
    // empty, then runs to 50 and stops until 30 are killed, then runs to 75 and stops until 55 are
    // killed. The three flags make each hold start once, even though C stays on its mark for
    // several looks.
    if (!isWave) {
        if (C == 1) {
            changeRefreshMonster(0.5f, 1);
        } else if (C == Q) {
            changeRefreshMonster(2, 0);
            isWave = true;
            gsm.zombie_speed_times = 1.5;
        }
    } else if (!wave1 && C == H) {
        changeRefreshMonster(2, 0);
        wave1 = true;
        eng::Console::print("第一波刷完");
    } else if (!wave2 && C == T) {
        changeRefreshMonster(2, 0);
        wave2 = true;
        eng::Console::print("第二波刷完");
    }

    // Read after the holds above are set and before they are lifted below. A hold whose kill count
    // is already reached therefore ends in the same look, without a wait of two seconds.
    const bool holding = times_count == 0;
    // The next spawn moves C past the quarter mark, so this test stops holding and the warning is
    // not repeated.
    if (C == Q && S == 0) {
        warnThenResume();
        changeRefreshMonster(0, 1);
    } else if (wave1 && !wave2 && K >= Q + 5) {
        // Printed once, when the hold after the first wave lifts.
        if (holding) eng::Console::print("第二波开始刷");
        changeRefreshMonster(0, 1);
    } else if (K >= H + 5) {
        changeRefreshMonster(0, 1);
    }
}

void DlgFight::tickZombies(float dt) {
    ++tickCount;
    // A snapshot in ascending id: a zombie whose death clip ends inside the
    // loop takes itself out of the table without disturbing the walk. Only
    // a hit can take one out here (walking plays clips, it ends none), so
    // the zombies are held from just before the first hit.
    std::vector<StupidZombie*> snapshot;
    // Plain pointers keep the usual tick cheap; they are backed by shared ones in held only when a
    // bullet hits.
    snapshot.reserve(zombies.size());
    for (auto& [id, zombie] : zombies) snapshot.push_back(zombie.get());
    std::vector<std::shared_ptr<StupidZombie>> held;

    auto& gsm = driver();
    // Only createMonster adds to the table, and it counts each one: while
    // neither the count nor the table's size has moved, every zombie of the
    // snapshot is still in the table and in the same order.
    const int spawnedBefore = gsm.zombie_cur_count;
    // Comparing two counts is cheaper than a lookup per zombie. Only when one of them has moved
    // does the walk ask the table whether the zombie at hand is still there.
    auto tableUnchanged = [&] { return zombies.size() == snapshot.size() && gsm.zombie_cur_count == spawnedBefore; };

    // Bullets only move in the gun's own tick, so the cells hold still for the
    // whole walk; a bullet that hits leaves flight and is skipped after.
    const bool pairing = tickCount % 2 == 0 && machineGun;
    // Bullets are tested against zombies on even ticks only. They are filed by the cell in their
    // _rectID, so that a zombie meets just the bullets of its own cell; ids outside the array are
    // left out on both sides.
    for (auto& cell : flyingByCell_) cell.clear();
    if (pairing)
        for (auto& bullet : machineGun->_ammos)
            if (bullet && bullet->getState() == bullet_state::fly && bullet->_rectID >= 0 &&
                bullet->_rectID < static_cast<int>(flyingByCell_.size()))
                flyingByCell_[static_cast<size_t>(bullet->_rectID)].push_back(bullet.get());

    // The crowd check looks only at the fellows near each zombie: the
    // snapshot's places filed by where each zombie stands now. A zombie
    // moves only in its own step, so refiling the one that just stepped
    // keeps the grid true for the next.
    const bool crowdTick = tickCount % kTickCountCrowd == 0;
    // On one tick in ten the crowds are counted. The grid stores indices into the snapshot, not
    // ids, so it is valid only for this walk and is emptied before it is filled.
    if (crowdTick) {
        crowdGrid_.clear();
        for (size_t i = 0; i < snapshot.size(); ++i) {
            const auto& at = snapshot[i]->get_position();
            crowdGrid_.put(static_cast<uint32_t>(i), at.x, at.y);
        }
    }

    for (size_t i = 0; i < snapshot.size(); ++i) {
        StupidZombie* zombie = snapshot[i];
        // A zombie that left the table earlier in this walk gets no step, although its pointer may
        // still be valid through held.
        if (!tableUnchanged() && !zombies.count(zombie->get_id())) continue;
        zombie->tick(dt);

        if (pairing && zombie->getState() != zombie_state::DIE && zombie->_rectID >= 0 &&
            zombie->_rectID < static_cast<int>(flyingByCell_.size())) {
            if (auto rect = zombie->getRect()) {
                for (Bullet* bullet : flyingByCell_[static_cast<size_t>(zombie->_rectID)]) {
                    if (bullet->getState() != bullet_state::fly) continue;
                    const eng::Vec2 p = bullet->get_position();
                    // The rectangle's edges count as inside: a bullet exactly on the border hits.
                    if (p.x < rect->getMinX() || p.x > rect->getMaxX() || p.y < rect->getMinY() ||
                        p.y > rect->getMaxY())
                        continue;
                    // This must happen before blowZombie, which can take the zombie out of the
                    // table. The shared pointers live until the method returns, so the calls below
                    // and the later steps of the walk may still use any zombie of the snapshot.
                    if (held.empty()) {
                        held.reserve(snapshot.size());
                        for (StupidZombie* z : snapshot)
                            held.push_back(std::static_pointer_cast<StupidZombie>(z->shared_from_this()));
                    }
                    gsm.blowZombie(*zombie, bullet->damage);
                    zombie->repelled(machineGun->damage, bullet->rotation_angel);
                    bullet->hit();
                    // A zombie takes at most one bullet per pairing tick; the others in its cell
                    // stay in flight for the next zombie.
                    break;
                }
            }
        }

        if (crowdTick) {
            const auto& at = zombie->get_position();
            crowdGrid_.put(static_cast<uint32_t>(i), at.x, at.y);
            // Safe to reset inside the loop because both decisions were taken before it: pairing
            // and crowdTick keep their values for the whole walk.
            tickCount = 0;
            // The count starts from zero for each check, so that fellows met in an earlier check
            // do not add up to a crowd.
            zombie->in_circle_count = 0;
            bool idle = false;
            // An invisible zombie meets nobody and kind 4 never counts
            // fellows: neither can become idle, so skip their walk.
            if (zombie->isVisible() && zombie->_id != 4) {
                // A fellow counts only if it is another visible zombie with the same _rectID. The
                // result turns true once checkInCircle reports three, and that ends the search.
                auto crowds = [&](const StupidZombie* other) {
                    if (other == zombie || other->_rectID != zombie->_rectID || !other->isVisible()) return false;
                    return zombie->checkInCircle(*other, kCrowdRadius) >= kCrowdFellows;
                };
                // Nothing joins the table inside this loop, so while no zombie
                // has left it the snapshot holds the same zombies. Every fellow
                // within the radius counts alike, up to the three that make a
                // crowd, so the fellows near it may be met in any order.
                if (zombies.size() == snapshot.size()) {
                    crowdGrid_.forNear(at.x, at.y, [&](uint32_t other) { return idle = crowds(snapshot[other]); });
                } else {
                    // Once a zombie has left, the snapshot may name one that is gone, so the
                    // slower walk over the table itself is used.
                    for (auto& [otherId, other] : zombies)
                        if (crowds(other.get())) {
                            idle = true;
                            break;
                        }
                }
            }
            zombie->is_idle = idle;
        }
    }
}

void DlgFight::checkBigMoveOffer() {
    auto& gsm = driver();
    // The offer comes from day 5 on, after the first wave, and at most once per battle. At least
    // ten zombies must stand above y 200.
    if (gsm.days < 5 || !wave1 || showBS) return;
    int above = 0;
    for (auto& [id, zombie] : zombies) {
        if (zombie->_posY > 200) ++above;
    }
    if (above < 10) return;
    // Set before the draw, so a draw that fails is not repeated on the next tick. On day 5 there
    // is no draw and the offer is certain; on later days the drawn number must be above 50.
    showBS = true;
    if (gsm.days == 5 || Random::shared().upTo(100) > 50) {
        gsm.onPause();
        GameUIManager::setshow_window("gift", ScreenData{9, 1});
    }
}

void DlgFight::onPause() {
    game_pause = true;
    if (listener_) listener_->setEnabled(false);
    // Holds a warning that is already playing, so that its callback cannot resume the battle
    // behind a pause.
    pauseTree(warningNode.get(), true);
    driver().machine_gun_stop();
}

void DlgFight::onResume() {
    game_pause = false;
    if (listener_) listener_->setEnabled(true);
    pauseTree(warningNode.get(), false);
}

void DlgFight::onExit() {
    eng::Console::print("DlgFight onExit");
    // The id goes back to 0 so that neither the next show nor the destructor unschedules it a
    // second time.
    if (tickId_ != 0) {
        eng::Director::getInstance().getScheduler().unscheduleGlobal(tickId_);
        tickId_ = 0;
    }
    // Removing the container ends its actions before the last step, so the warning's callback does
    // not run after the screen is left.
    if (warningNode) {
        warningNode->removeFromParent();
        warningNode.reset();
    }
    AudioManager::getInstance().stopEffect(playWID);
    playWID = eng::AudioEngine::kNoSound;
    AudioManager::getInstance().stopEffect(playHBID);
    playHBID = eng::AudioEngine::kNoSound;
}

void DlgFight::guideEvent(const std::string& event, float delay) {
    // The guide node carries one delayed event at a time: while one is waiting, a new one is
    // dropped, not queued.
    if (!guideNode_ || guideNode_->getNumberOfRunningActions() > 0) return;
    guideNode_->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                                eng::CallFunc::create([event] { GuideEvents::raise(event); })));
}

// --- touch -------------------------------------------------------------------------

bool DlgFight::onTouchBegan(eng::Vec2 p) {
    char line[64];
    std::snprintf(line, sizeof line, "touch began %.0f,%.0f", p.x, p.y);
    eng::Console::print(line);
    // The running action is tested here too, because guideEvent would drop the event while isShot
    // was already set, and the first-shot event would then be lost for good.
    if (!isShot && guideNode_ && guideNode_->getNumberOfRunningActions() == 0) {
        isShot = true;
        guideEvent("shootgun", 2);
    }
    // The weapon is chosen only from the normal state, so a second finger cannot switch weapons
    // while an aim or a burst is under way.
    if (state == dlgfight_state::normal) {
        // The rocket launcher first, then the cannon, else the machine gun.
        if (rocketGun && rocketGun->isSelected(p.x, p.y)) {
            state = dlgfight_state::rocketGun;
        } else if (connon && connon->isSelected(p.x, p.y)) {
            state = dlgfight_state::connon;
        } else {
            driver().machine_gun_fire(p.x, p.y);
            state = dlgfight_state::mechineGun;
        }
    }
    // Claiming the touch is what brings the later moved and ended calls, so it is claimed even if
    // it chose no weapon.
    return true;
}

void DlgFight::onTouchMoved(eng::Vec2 p) {
    // Dragging fires the machine gun at each new point, while the other two only shift their aim
    // and wait for the release.
    if (state == dlgfight_state::mechineGun) driver().machine_gun_fire(p.x, p.y);
    if (state == dlgfight_state::rocketGun && rocketGun) rocketGun->updateTargetPoint(p.x, p.y);
    if (state == dlgfight_state::connon && connon) connon->updateTargetPoint(p.x, p.y);
}

void DlgFight::onTouchEnded(eng::Vec2) {
    // Every release counts as a use, also when the gun then refuses the aim.
    auto& user = UserManager::getInstance();
    if (state == dlgfight_state::rocketGun && rocketGun) {
        rocketGun->changeState(rocketgun_state::fire);
        user.setUseRocketCount(MathUtils::addClamped(user.getUseRocketCount(), 1));
    } else if (state == dlgfight_state::connon && connon) {
        connon->fire();
        user.setUseCononCount(MathUtils::addClamped(user.getUseCononCount(), 1));
    }
    // Runs for every weapon, and the state returns to normal last, since the branches above still
    // need it.
    driver().machine_gun_stop();
    state = dlgfight_state::normal;
}

// A finger the system took back is no release: an aim under way is given up.
void DlgFight::onTouchCancelled() {
    if (state == dlgfight_state::rocketGun && rocketGun) rocketGun->cancelAim();
    if (state == dlgfight_state::connon && connon) connon->cancelAim();
    driver().machine_gun_stop();
    state = dlgfight_state::normal;
}

// --- HUD ---------------------------------------------------------------------------

void DlgFight::change_xuetiao_qiangti(float percent) {
    if (auto* hp = dynamic_cast<eng::ui::Text*>(widget("text_hp"))) {
        // The number comes from the driver's curHP and not from percent, so a caller must store
        // the new value there first. The fraction is cut off: 57.9 reads 57.
        hp->setString(std::to_string(static_cast<int>(driver().curHP)));
    }
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("xuetiao_qiangti"))) {
        bar->setPercent(percent);
        // Up to 25 the bar is red, from 60 it is green and between them yellow. The blood has its
        // own limit: 55 is yellow without it, 50 is yellow with it.
        if (percent <= 25) {
            bar->setColor({255, 0, 0});
        } else if (percent >= 60) {
            bar->setColor({0, 255, 0});
        } else {
            bar->setColor({255, 255, 0});
        }
    }
    if (percent <= 50) {
        showBlood();
    } else {
        removeBlood();
    }
}

void DlgFight::change_xuetiao_day(float percent) {
    percent = std::min(percent, 100.0f);
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("xuetiao_day"));
    if (!bar) return;
    bar->setPercent(percent);
    if (auto* marker = widget("icon_day_jindu")) {
        const float width = bar->getContentSize().width * bar->getScaleX();
        // Starts at the bar's left end and adds the filled part. For a bar at x 320 that is 400
        // wide, 25 percent gives 320 - 200 + 100 = 220. The scale is part of the width, or the
        // marker would drift off a scaled bar.
        marker->setPositionX(bar->getPositionX() - width / 2 + width * percent / 100);
    }
}

void DlgFight::setDays(int day) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget("text_days"))) {
        label->setString("第" + std::to_string(day) + "天");
    }
}

void DlgFight::showBlood() {
    // Called on each change at or below half, so the test keeps sprites and heartbeat loops from
    // piling up.
    if (blood || !view) return;
    playHBID = AudioManager::getInstance().playEffect("sounds/heartbeat.mp3", true);
    auto sprite = eng::Sprite::create("uix/blood.png");
    sprite->setPosition(view->convertToNodeSpace(kScreenCentre));
    view->addChild(sprite, 5);
    // Each round jumps to full opacity and fades over two seconds, which gives a pulse. The action
    // belongs to the sprite, so it captures a plain pointer; a shared one would make the sprite
    // keep itself alive.
    sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([raw = sprite.get()] { raw->setOpacity(255); }), eng::FadeOut::create(2))));
    blood = sprite;
}

void DlgFight::removeBlood() {
    if (blood) {
        blood->removeFromParent();
        blood.reset();
    }
    // Stopped even if there is no sprite; the id is then reset, so a repeated call does not stop a
    // sound that was started later.
    AudioManager::getInstance().stopEffect(playHBID);
    playHBID = eng::AudioEngine::kNoSound;
}

void DlgFight::showStartFight() {
    if (mask) mask->setVisible(true);
    auto* days = widget("text_days");
    if (days) days->setVisible(false);
    if (!panel_tip) {
        // Without the banner the day starts at once.
        if (days) days->setVisible(true);
        if (mask) mask->setVisible(false);
        driver().onResume();
        GuideEvents::raise("start_fight");
        return;
    }
    auto* fire = eng::ui::LayoutReader::seekWidgetByName(panel_tip, "fire");
    auto* live = eng::ui::LayoutReader::seekWidgetByName(panel_tip, "live");
    if (fire) fire->setVisible(false);
    if (live) live->setVisible(false);
    if (auto* text = dynamic_cast<eng::ui::Text*>(eng::ui::LayoutReader::seekWidgetByName(panel_tip, "text"))) {
        text->setString("第" + std::to_string(driver().days) + "天");
    }
    // An earlier run may have left the banner small in the corner or still moving, so its actions,
    // place and scale are all set afresh.
    panel_tip->stopAllActions();
    panel_tip->setAnchorPoint({0.5f, 0.5f});
    panel_tip->setPosition(kScreenCentre);
    panel_tip->setScale(0.1f);
    panel_tip->setVisible(true);

    auto& audio = AudioManager::getInstance();
    auto* panel = panel_tip;
    // The banner grows for 0.5 seconds, waits 0.2 and then 1, and flies to the corner in 0.5, so
    // the battle resumes after about 2.2 seconds. The day label stays hidden until then and takes
    // the banner's place where it lands.
    panel_tip->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.5f, 1),
        eng::CallFunc::create([fire] {
            if (!fire) return;
            fire->setVisible(true);
            fire->setScale(4);
            fire->runAction(eng::ScaleTo::create(0.2f, 1));
        }),
        eng::DelayTime::create(0.2f), eng::CallFunc::create([&audio] { audio.playEffect("sounds/opstart.mp3"); }),
        eng::DelayTime::create(1), eng::CallFunc::create([&audio] { audio.playEffect("sounds/change.mp3"); }),
        eng::Spawn::create(eng::MoveTo::create(0.5f, kDayLabelCorner), eng::ScaleTo::create(0.5f, 0.1f)),
        eng::CallFunc::create([this, panel, days, &audio] {
            panel->setVisible(false);
            if (days) days->setVisible(true);
            if (mask) mask->setVisible(false);
            driver().onResume();
            GuideEvents::raise("start_fight");
            audio.playEffect("sounds/opend.mp3");
        })));
}

void DlgFight::showLive(std::function<void()> callback) {
    if (mask) mask->setVisible(true);
    driver().machine_gun_stop();
    // The aim under way is dropped, so the finger's later release fires nothing.
    state = dlgfight_state::normal;
    if (!panel_tip) {
        if (callback) callback();
        return;
    }
    auto* fire = eng::ui::LayoutReader::seekWidgetByName(panel_tip, "fire");
    auto* live = eng::ui::LayoutReader::seekWidgetByName(panel_tip, "live");
    if (fire) fire->setVisible(false);
    if (live) live->setVisible(false);
    panel_tip->stopAllActions();
    panel_tip->setScale(0.1f);
    panel_tip->setVisible(true);

    auto& audio = AudioManager::getInstance();
    auto* panel = panel_tip;
    // Unlike the opening, this starts from wherever the banner last stopped and brings it to the
    // centre. The callback runs after about 4.2 seconds, with the mask still up.
    panel_tip->runAction(eng::Sequence::create(
        eng::DelayTime::create(1), eng::CallFunc::create([&audio] { audio.playEffect("sounds/change.mp3"); }),
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 1), eng::MoveTo::create(0.5f, kScreenCentre)),
        eng::CallFunc::create([live] {
            if (!live) return;
            live->setVisible(true);
            live->setScale(4);
            live->runAction(eng::ScaleTo::create(0.2f, 1));
        }),
        eng::DelayTime::create(0.2f), eng::CallFunc::create([&audio] { audio.playEffect("sounds/opstart.mp3"); }),
        eng::DelayTime::create(2.5f), eng::CallFunc::create([panel, callback] {
            panel->setVisible(false);
            if (callback) callback();
        })));
}

void DlgFight::showWarning(std::function<void()> callback) {
    if (mask) mask->setVisible(true);
    if (!view) {
        if (callback) callback();
        return;
    }
    // A warning still playing is taken down first, together with its looping sound; otherwise two
    // would overlap and only the newer id could be stopped.
    if (warningNode) warningNode->removeFromParent();
    auto& audio = AudioManager::getInstance();
    audio.stopEffect(playWID);
    // The container hangs on the screen's view, on the UI layer, so the
    // battle pause the warning plays in does not hold it.
    warningNode = eng::Node::create();
    view->addChild(warningNode, 10);
    warningNode->setPosition(view->convertToNodeSpace({0, 0}));
    playWID = audio.playEffect("sounds/warning.mp3", true);

    auto sign = eng::Sprite::create("uix/warning2.png");
    sign->setPosition(kScreenCentre);
    sign->setOpacity(0);
    warningNode->addChild(sign, 2);

    // The width drives every start place and step below; the lower bound of 1 keeps the stripes
    // moving if the picture reports no width.
    const float w = std::max(1.0f, eng::Sprite::create("uix/warning1.png")->getContentSize().width);
    struct Stripe {
        float x, y, dir;
    };
    const Stripe stripes[] = {{320 + w, 618, -1}, {320 + 2 * w, 618, -1}, {320 - w, 518, 1}, {320 - 2 * w, 518, 1}};
    for (const auto& s : stripes) {
        auto stripe = eng::Sprite::create("uix/warning1.png");
        stripe->setPosition(s.x, s.y);
        warningNode->addChild(stripe, 1);
        // Two stripes a width apart make an endless band. With w = 640 the first goes from 960 to
        // 320 to -320 and the second from 1600 to 320; the jump back by one width then puts the
        // first where the second was, so it is not seen. The last step takes two seconds, four in
        // all, the same as the sign's fades.
        stripe->runAction(eng::Sequence::create(
            eng::MoveBy::create(1, {s.dir * w, 0}), eng::MoveBy::create(1, {s.dir * w, 0}),
            eng::MoveBy::create(0, {-s.dir * w, 0}), eng::MoveBy::create(2, {s.dir * 2 * w, 0})));
    }

    sign->runAction(eng::Sequence::create(
        eng::FadeTo::create(0.5f, 255),
        eng::Repeat::create(eng::Sequence::create(eng::FadeTo::create(0.5f, 50), eng::FadeTo::create(0.5f, 255)), 3),
        eng::FadeTo::create(0.5f, 0), eng::CallFunc::create([this, callback] {
            if (warningNode) {
                warningNode->removeFromParent();
                warningNode.reset();
            }
            AudioManager::getInstance().stopEffect(playWID);
            playWID = eng::AudioEngine::kNoSound;
            // The callback runs after the node and the sound are gone, so it may start something
            // new. The mask comes down after it, which would also hide a mask the callback had
            // raised.
            if (callback) callback();
            if (mask) mask->setVisible(false);
        })));
}

// --- revive refresh ------------------------------------------------------------------

void DlgFight::updateUI() {
    // Every granted pack lands here, in battle or in the lobby: the line of
    // the last battle set up stands again at 200 and becomes the current one.
    // Before the first battle the driver has no line, and a stored front line
    // is left as it is.
    auto& gsm = driver();
    auto& user = UserManager::getInstance();
    if (gsm.typeID == 1) {
        user.setTypeID(1);
        user.setFrontCurHP(200);
    } else if (user.getTypeID() == 2) {
        user.setWallCurHP(200);
    }
    // The value is stored before the bar is redrawn, because the text reads it from the driver.
    // Passing 100 also takes the blood and the heartbeat away.
    gsm.curHP = 200;
    change_xuetiao_qiangti(100);
    // Goes on only while the battle shows; a won battle stays won.
    gsm.onResume();
}

// --- tutorial auto-fire ----------------------------------------------------------------

void DlgFight::createRectZombie() {
    // Builds a four by four block with x from 280 to 340 and y from 408 to 468, in steps of 20.
    // The zombies are paused and have 1 point of blood. They go into the normal table as well;
    // tmpZombie holds them so that the tutorial can still reach them after the shot.
    tmpZombie.clear();
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            auto zombie = driver().createMonster(zombies);
            if (!zombie) continue;
            zombie->isPause = true;
            zombie->set_position(260.0f + 20.0f * i, 388.0f + 20.0f * j);
            zombie->_blood = 1;
            tmpZombie.push_back(zombie);
        }
    }
}

// An id of 0 means that no follower runs, so this may be called at any time, also twice in a row.
void DlgFight::cancelAimFollower() {
    if (interval != 0) eng::Director::getInstance().getScheduler().unscheduleGlobal(interval);
    interval = 0;
}

// Plays a scripted shot: a pointer appears at the gun, glides to the target block and lets go.
// While it moves, a follower passes its place to aim every 0.1 seconds; at the release aim and
// shoot run once, and end follows after settle seconds. The three functions are all that differs
// between the two guns.
void DlgFight::autoFire(eng::Vec2 gunPos, std::function<void(float, float)> aim, std::function<void()> shoot,
                        float settle, std::function<void()> end) {
    if (mask) mask->setVisible(true);
    createRectZombie();
    if (!view) return;

    if (autoFirePointer) autoFirePointer->removeFromParent();
    auto pointer = eng::Armature::create("button");
    if (!pointer) {
        eng::Console::print("DlgFight: no button armature");
        return;
    }
    autoFirePointer = pointer;
    pointer->setPosition(view->convertToNodeSpace(gunPos));
    view->addChild(pointer, 10);
    pointer->getAnimation()->playWithIndex(0);

    // The pointer's place on the screen, where the gun aims.
    auto pointerPos = [this](eng::Armature* p) { return view->convertToWorldSpace(p->getPosition()); };

    // A follower left from an earlier shot would go on aiming the other gun, so it is stopped
    // before the new one is scheduled.
    cancelAimFollower();
    interval = eng::Director::getInstance().getScheduler().scheduleGlobal(
        [this, aim, pointerPos](float) {
            if (!autoFirePointer) return;
            const auto p = pointerPos(autoFirePointer.get());
            aim(p.x, p.y);
        },
        kAimFollowerPeriod);

    auto* raw = pointer.get();
    pointer->getAnimation()->setMovementEventCallFunc(
        [this, raw, aim, shoot, settle, end, pointerPos](eng::Armature*, eng::MovementEventType type,
                                                          const std::string& clip) {
            if (type != eng::MovementEventType::COMPLETE) return;
            if (clip == "down") {
                // The glide starts only when the press clip is complete, and the release clip only
                // when the glide has arrived; that clip's end leads to the branch below.
                raw->runAction(eng::Sequence::create(
                    eng::MoveTo::create(kAutoFireGlide, view->convertToNodeSpace(kAutoFireAim)),
                    eng::CallFunc::create([raw] { raw->getAnimation()->playWithIndex(1); })));
            } else if (clip == "up") {
                // The gun takes the pointer's last position, then the hand goes.
                const auto p = pointerPos(raw);
                // The follower's last aim can be up to 0.1 seconds old, so the exact place is
                // passed once more before the shot.
                aim(p.x, p.y);
                shoot();
                cancelAimFollower();
                // Held until this callback returns: removing ends the pointer.
                auto keep = autoFirePointer;
                raw->removeFromParent();
                autoFirePointer.reset();
                if (!mask) {
                    end();
                    return;
                }
                // The wait runs on the mask because the pointer has just been removed and can no
                // longer carry an action.
                mask->runAction(eng::Sequence::create(eng::DelayTime::create(settle), eng::CallFunc::create(end)));
            }
        });
}

void DlgFight::Rocket_Auto_Fire() {
    if (!rocketGun) return;
    // Five seconds are left for the rockets to land before the end step raises the guide event,
    // lifts the mask and cuts the cooldown, so the player can fire at once.
    autoFire(
        rocketGun->getPosition(), [this](float x, float y) { rocketGun->updateTargetPoint(x, y); },
        [this] { rocketGun->changeState(rocketgun_state::fire); }, 5,
        [this] {
            GuideEvents::raise("show_rocketend");
            if (mask) mask->setVisible(false);
            rocketGun->reducedCoolDown(999);
            // Whatever the salvo missed dies now.
            for (auto& zombie : tmpZombie) driver().blowZombie(*zombie, 999);
        });
}

void DlgFight::Connon_Auto_Fire() {
    if (!connon) return;
    // Works like the rocket's shot but settles for four seconds, and the block is not finished off
    // afterwards: what the shell misses stays on the field.
    autoFire(
        connon->getPosition(), [this](float x, float y) { connon->updateTargetPoint(x, y); },
        [this] { connon->fire(); }, 4,
        [this] {
            GuideEvents::raise("show_cannonend");
            if (mask) mask->setVisible(false);
            connon->reducedCoolDown(999);
        });
}
