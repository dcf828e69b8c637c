/*
 * Drives one day's battle from set-up to outcome. init() reads the line, the day, hit points and
 * one-battle buffs from the user profile and places scenery and guns; createMonster then feeds
 * zombies into the table it is given. Hits arrive through blowZombie directly or through
 * check_bomm_range and blowRange, and attacks on the line through blowWall. Reaching the kill
 * quota leads to mission_compete and a fallen line to mission_failed, with battle_over letting the
 * first of them win. exit_scene tears down effects and bullets, while scenery stays until the next
 * init and the gun objects are reused.
 */
#include "manager/GameSceneManager.h"

#include "config/MonsterConfig.h"
#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/GameStateManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "entity/Connon.h"
#include "entity/DlgSkills.h"
#include "entity/Hero.h"
#include "entity/MachineGun.h"
#include "entity/RocketGun.h"
#include "entity/StupidZombie.h"
#include "entity/Turret.h"
#include "manager/Game3DScene.h"
#include "manager/GuideEvents.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "utils/MathUtils.h"
#include "utils/Random.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kBloodPoolCap = 20;
// The kill on day 1 that brings the big moves back.
constexpr int kBigMoveKill = 35;

// What differs between the front line and the wall.
struct LineLayout {
    const char* ground;
    float groundOffsetY;
    const char* foreground;
    const char* weatherOverlay;
};

// Everything but 2 falls back to the front line, the same choice defencePoints makes, so picture
// and zombie paths agree even for a typeID of 0.
const LineLayout& layoutOf(int typeID) {
    static const LineLayout front{"uix/bg2.jpg", -60, "uix/bg4.png", "uix/zeizao_daben.png"};
    static const LineLayout wall{"uix/bg1.jpg", 0, "uix/bg3.png", "uix/zeizao_qianxian.png"};
    return typeID == 2 ? wall : front;
}

const eng::LayerPtr& battleLayer() { return LayerManager::getInstance().get_layer_model(); }

// Runs f on the sprite of every survivor bullet.
template <class F>
void forEachHeroBullet(DlgFight* fight, F f) {
    if (!fight) return;
    for (const auto& hero : fight->heros) {
        if (!hero) continue;
        for (const auto& bullet : hero->_ammos) f(*bullet->_view);
    }
}

void removeNode(const eng::NodePtr& node) {
    if (node) node->removeFromParent();
}

int randomInt(int lo, int hi) { return static_cast<int>(Random::shared().range(lo, hi)); }

// 0.5 to 0.8 in steps of 0.1.
float randomPoolScale() { return static_cast<float>(randomInt(5, 8)) / 10.0f; }

int storedInt(const std::string& key, int fallback) {
    return MathUtils::clampToInt(eng::KeyValueStore::shared().getInt(key, fallback));
}

// An index past the end, an empty entry and a stored 0 all read as a buff that is off.
bool buffSet(const UserManager::Chart& buffs, size_t index) {
    return index < buffs.size() && buffs[index].value_or(0) != 0;
}

// A move by an offset that adds to whatever else moves the node, so shakes
// started while one runs add up and each returns exactly what it moved.
class ShakeBy : public eng::MoveBy {
public:
    static std::shared_ptr<ShakeBy> create(float d, eng::Vec2 by) {
        auto a = std::make_shared<ShakeBy>();
        a->setDuration(d);
        a->delta_ = by;
        return a;
    }
    void startWithTarget(eng::Node* t) override {
        eng::MoveBy::startWithTarget(t);
        done_t_ = 0;
    }
    // Adds just the part of delta_ that fell due since the last call. With delta_ (5, 0) and t
    // going from 0.4 to 0.7 the node moves 1.5 to the right; over a whole run the parts sum to
    // delta_, whatever else moved the node meanwhile.
    void update(float t) override {
        if (!target_) return;
        target_->setPosition(target_->getPosition() + delta_ * (t - done_t_));
        done_t_ = t;
    }
    ENG_ACTION_CLONE(ShakeBy)

private:
    float done_t_ = 0;
};

} // namespace

GameSceneManager& GameSceneManager::getInstance() {
    static GameSceneManager instance;
    return instance;
}

// Days 1, 4 and 7 give 1, days 5 and 8 give 2, day 6 gives 3: the cycle of three holds apart from
// the days singled out first.
int GameSceneManager::weatherIndexOfDay(int day) {
    if (day == 2) return 3;
    // Without the day <= 0 test, day 0 would come out as (0 - 1) % 3 + 1 = 0, which is no weather
    // index.
    if (day == 3 || day <= 0) return 1;
    return (day - 1) % 3 + 1;
}

// The test for 90 comes first because 90 % 3 + 1 would give kind 1. Over the draws 1 to 100 kind 4
// gets 11, kind 1 gets 29 and kinds 2 and 3 get 30 apiece.
int GameSceneManager::monsterKindOfDraw(int r) { return r >= 90 ? 4 : r % 3 + 1; }

const std::vector<eng::Vec2>& GameSceneManager::defencePoints(int typeID) {
    static const std::vector<eng::Vec2> front{{268, 815}, {281, 807}, {298, 802}, {310, 798},
                                              {325, 791}, {337, 784}, {353, 779}, {375, 770}};
    static const std::vector<eng::Vec2> wall{{260, 770}, {270, 770}, {280, 760}, {290, 750},
                                             {300, 740}, {310, 740}, {320, 730}, {330, 720}};
    return typeID == 2 ? wall : front;
}

// --- day set-up ----------------------------------------------------------------

void GameSceneManager::init() {
    auto& user = UserManager::getInstance();
    const auto& layer = battleLayer();

    // 1. The line and the day.
    typeID = user.getTypeID();
    days = user.getDays();

    // 2-3. Weather.
    tid = weatherIndexOfDay(days);
    // The previous battle's rain is still on the layer here, as exit_scene leaves it; without this
    // it would go on falling on a dry day or double up on a rainy one.
    removeNode(weather);
    weather.reset();
    if (tid == 3 && layer) {
        weather = eng::ParticleSystem::create("Particles/rain.json");
        if (weather) {
            weather->setSpeed(130);
            weather->setScale(2);
            weather->setPosition(320, 1136);
            layer->addChild(weather, 1500);
        }
    }

    // 4. The battle screen.
    fight_ui = GameUIManager::find<DlgFight>("Fight");

    // 5. Layout of the line.
    const LineLayout& lay = layoutOf(typeID);
    Game3DScene::getInstance().changeMap(lay.ground, lay.groundOffsetY);
    removeNode(tree);
    removeNode(zeizao);
    tree.reset();
    zeizao.reset();
    if (layer) {
        tree = eng::Sprite::create(lay.foreground);
        // The frame is drawn at its own size over the whole screen: sampled
        // plainly it looks the same and costs a GL renderer far less.
        if (const auto& picture = tree->getTexture()) picture->setAntiAlias(false);
        tree->setPosition(320, 568);
        layer->addChild(tree, 996);
        if (tid == 2) {
            zeizao = eng::Sprite::create(lay.weatherOverlay);
            zeizao->setPosition(320, 568);
            layer->addChild(zeizao, 997);
        }
    }
    // Both lines place the machine gun alike.
    createMachineGun();
    if (machine_gun) machine_gun->set_pos({480, 1050}, {460, 1020}, {520, 1150}, {-50, -105});
    createRocketGun();
    createConnon();
    if (typeID == 2) {
        rocket_gun->set_pos({560, 960}, {665, 1125}, {-50, -110});
        createTurret(380, 693, -100);
    } else {
        rocket_gun->set_pos({500, 860}, {585, 965}, {-50, -110});
        createTurret(534, 678, -100);
    }
    connon->set_pos({295, 1080}, {285, 1095}, {-45, -110});

    // 6. Gun parameters from the one-battle buffs.
    const auto buffs = user.getBuffPro();
    TurretParam param = getTurretParam();
    double factor = 1;
    // Buff 3 replaces the base values 1, 0, 0 as a set: no heat per volley and a cut of 99 for
    // rocket launcher and cannon.
    if (buffSet(buffs, 3)) param = {0, 99, 99};
    if (buffSet(buffs, 0)) factor = 1.5;
    // Not applied in blowZombie, which adds the plain reward to gold.
    rewordTimes = buffSet(buffs, 2) ? 2 : 1;
    if (machine_gun) machine_gun->setParam(param.machineGunHeat, factor);
    rocket_gun->setParam(param.rocketGunCut, factor);
    connon->setParam(param.connonCut, factor);

    // 7. Hit points of the line.
    if (typeID == 2) {
        curHP = user.getWallCurHP();
        maxHP = user.getWallMaxHP();
    } else {
        curHP = user.getFrontCurHP();
        maxHP = user.getFrontMaxHP();
    }

    // 8. Counters and the effect lists of a fresh battle.
    zombie_max_count = MathUtils::clampToInt(80 + 5 * int64_t(days));
    zombie_cur_count = 0;
    zombie_cur_show_count = 0;
    zombie_cur_kill_count = 0;
    zombie_speed_times = 1;
    game_time = 0;
    gold = 0;
    particles.clear();
    craters.clear();
    boomeff.clear();
    heroeff.clear();
    blood_eff.clear();
    blood_eff_id = 0;
    blood_eff_count = 0;
    battle_over = false;
    over_by_failure = false;

    // 9. Buff 2 reinforces the line; otherwise the line holds 200 at most.
    if (buffSet(buffs, 1)) {
        maxHP += 100;
        curHP += 100;
    } else {
        // A battle won with buff 1 may have saved more than 200, say 260; the next one without the
        // buff brings that down to 200. The maximum read from the profile is overwritten here.
        maxHP = 200;
        if (curHP > 200) curHP = 200;
    }

    // 10. Refreshes the hit-point bar.
    blowWall(0);

    // 11. Day label and day bar.
    if (fight_ui) {
        fight_ui->setDays(days);
        fight_ui->change_xuetiao_day(0);
    }

    // 12-13. Ready markers come back with the guns' own tick; the rocket
    // launcher fights from day 2, the cannon from day 3.
    rocket_gun->cooldown->setVisible(false);
    connon->cooldown->setVisible(false);
    rocket_gun->setVisible(days >= 2);
    connon->setVisible(days >= 3);

    // 14. The first day of the tutorial keeps big moves 1 and 2 back until
    // the 35th kill; any other battle shows them from the start.
    if (fight_ui) fight_ui->setSkillButtonsVisible(!(days == 1 && storedInt("guidestep", 0) < 3));
}

// --- pause and screens ------------------------------------------------------------

void GameSceneManager::onPause() {
    if (!fight_ui) return;
    fight_ui->onPause();
    if (const auto& layer = battleLayer()) {
        for (const auto& child : layer->getChildren()) child->pause();
    }
    forEachHeroBullet(fight_ui, [](eng::Node& b) { b.pause(); });
}

void GameSceneManager::onResume() {
    if (!fight_ui || !fight_ui->isShowing) return;
    // A revived line reopens a battle that its fall had decided.
    if (over_by_failure && curHP > 0) {
        // blowWall leaves curHP at 0 on a defeat, so hit points above 0 here mean the line was
        // restored and the outcome may be decided anew. After a win over_by_failure is false and
        // the result stands.
        battle_over = false;
        over_by_failure = false;
    }
    fight_ui->onResume();
    if (const auto& layer = battleLayer()) {
        for (const auto& child : layer->getChildren()) child->resume();
    }
    forEachHeroBullet(fight_ui, [](eng::Node& b) { b.resume(); });
}

void GameSceneManager::switchUI(const std::string& from, const std::string& to, const ScreenData& data) {
    if (data.isNone())
        GameUIManager::show_window(to);
    else
        GameUIManager::setshow_window(to, data);
    GameUIManager::hide_window(from);
    if (from == "Fight") exit_scene();
}

void GameSceneManager::showDialog(const std::string& name, const ScreenData& data) {
    if (data.isNone())
        GameUIManager::show_window(name);
    else
        GameUIManager::setshow_window(name, data);
}

void GameSceneManager::hideDialog(const std::string& name, const ScreenData& arg) {
    GameUIManager::hide_window(name, arg);
}

// onExit gets to see the battle before anything is paused or released. Rain, foreground and
// overlay are not removed here but by the next init, and the counters are left alone.
void GameSceneManager::exit_scene() {
    if (fight_ui) fight_ui->onExit();
    onPause();
    // The loop walks blood_eff while destroying, so destroy() must not erase from the map; entries
    // go in the clear() below.
    for (auto& [id, pool] : blood_eff) {
        if (pool) pool->destroy();
    }
    blood_eff.clear();
    blood_eff_count = 0;
    for (auto& eff : boomeff) {
        if (eff) eff->destroy();
    }
    boomeff.clear();
    for (auto& crater : craters) removeNode(crater);
    craters.clear();
    for (auto& mark : heroeff) removeNode(mark);
    heroeff.clear();
    machine_gun_stop();
    // Nothing still flying may carry over into the next battle, survivor
    // bullets included: a hidden bullet in flight would hit in the next one.
    // The same for a big move under way: the next battle's start resumes
    // the battle layer its timers run on.
    if (machine_gun) machine_gun->retireAll();
    DlgSkills::getInstance().endMoves();
    if (fight_ui)
        for (const auto& hero : fight_ui->heros)
            if (hero)
                for (const auto& bullet : hero->_ammos) bullet->changeState(bullet_state::ready);
    if (fight_ui) fight_ui->state = dlgfight_state::normal;
    cclog("battle over after %.2f s", game_time);
}

// --- guns ---------------------------------------------------------------------------

std::shared_ptr<MachineGun> GameSceneManager::createMachineGun() {
    if (!machine_gun)
        machine_gun = MachineGun::create(480, 1050);
    else
        machine_gun->reset();
    return machine_gun;
}

std::shared_ptr<RocketGun> GameSceneManager::createRocketGun() {
    if (!rocket_gun) rocket_gun = RocketGun::create(610, 1010);
    rocket_gun->reset();
    return rocket_gun;
}

std::shared_ptr<Connon> GameSceneManager::createConnon() {
    if (!connon) connon = Connon::create(230, 980);
    connon->reset();
    return connon;
}

std::shared_ptr<Turret> GameSceneManager::createTurret(float x, float y, float angle) {
    if (!turret) turret = Turret::create();
    turret->set_pos_and_angel(x, y, angle);
    return turret;
}

void GameSceneManager::machine_gun_fire(float x, float y) {
    if (!machine_gun) return;
    // The state changes on the first call of a burst; further calls while firing move just the
    // target point and do not enter the state again.
    if (machine_gun->_state != machinegun_state::fire) machine_gun->changeState(machinegun_state::fire);
    machine_gun->updateTargetPoint(x, y);
}

void GameSceneManager::machine_gun_stop() {
    if (machine_gun) machine_gun->changeState(machinegun_state::cooling);
}

// --- zombies ------------------------------------------------------------------------

std::shared_ptr<StupidZombie> GameSceneManager::createMonster(std::map<int, std::shared_ptr<StupidZombie>>& zombies) {
    // Day 0 would be an endless battle without a quota.
    if (days > 0 && zombie_cur_count >= zombie_max_count) return nullptr;

    const int kind = monsterKindOfDraw(randomInt(1, 100));
    const MonsterConfig* record = data_monsterConfigs.find(kind);
    if (!record) {
        cclog("createMonster: no monster record %d", kind);
        return nullptr;
    }
    // Has to come before create_entity, which finds the class by the name in monsterType. It runs
    // for each spawn, so it must bear repetition.
    registerZombieClasses();
    std::optional<int> id;
    try {
        id = GameWorld::getInstance().create_entity(record->monsterType, {{"model", std::string("zombie")}});
    } catch (const std::exception& e) {
        cclog("createMonster: %s", e.what());
        return nullptr;
    }
    if (!id) return nullptr;
    auto zombie = std::dynamic_pointer_cast<StupidZombie>(EntityManager::getInstance().get_entity(*id));
    if (!zombie) {
        cclog("createMonster: %s is no zombie class", record->monsterType.c_str());
        return nullptr;
    }
    // Counted after the last failure exit, so a failed attempt uses up none of the quota.
    // zombie_cur_count keeps the number spawned, zombie_cur_show_count those still standing.
    zombie_cur_count += 1;
    zombie_cur_show_count += 1;
    zombies[*id] = zombie;

    zombie->setTypeID(kind, days);

    // Below the visible screen, anywhere across it but the right edge.
    const int x = randomInt(-150, 640 - 111);
    const int y = randomInt(-200, -50);
    zombie->set_position(static_cast<float>(x), static_cast<float>(y));
    zombie->_posX = static_cast<float>(x);
    zombie->_posY = static_cast<float>(y);

    // A first point that spreads the crowd, then a point of the line.
    const int r2 = randomInt(0, std::abs(x));
    const auto& points = defencePoints(typeID);
    const eng::Vec2 end = points[static_cast<size_t>(randomInt(1, static_cast<int>(points.size())) - 1)];
    // For x = -100, y = -80 and r2 = 40 the path runs straight up to (-100, 280), since -80 + 400
    // - 40 = 280, and from there to the chosen point. The further from x = 0 a zombie starts, the
    // wider its first points scatter.
    zombie->setPath({{static_cast<float>(x), static_cast<float>(y + 400 - r2)}, end});
    return zombie;
}

void GameSceneManager::removeMonster(int id) {
    if (fight_ui) fight_ui->zombies.erase(id);
}

// --- damage, kills and outcome ----------------------------------------------------------

void GameSceneManager::blowZombie(StupidZombie& z, double damage, Weapon w) {
    // blow() answers true for the hit that kills, and all below is the reward for one kill. It
    // must do so once per zombie, or kills and gold would be counted twice.
    if (!z.blow(damage, w)) return;
    if (zombie_cur_count > 0) {
        zombie_cur_kill_count += 1;
        zombie_cur_show_count -= 1;
    }
    if (zombie_cur_kill_count == kBigMoveKill && days == 1) {
        GuideEvents::raise("tenmoster");
        if (fight_ui) fight_ui->setSkillButtonsVisible(true);
        machine_gun_stop();
        // The finger that is down no longer fires.
        if (fight_ui) fight_ui->state = dlgfight_state::normal;
    }
    gold = MathUtils::addClamped(gold, MathUtils::truncClamped(z._Rrewarddollar));
    // The bar takes a percentage: 17 kills of a quota of 85 give 20. The test on zombie_max_count
    // keeps out a division by 0.
    if (fight_ui && zombie_max_count > 0)
        fight_ui->change_xuetiao_day(static_cast<float>(zombie_cur_kill_count) * 100.0f /
                                     static_cast<float>(zombie_max_count));
    AudioManager::getInstance().playEffect("sounds/scream.mp3");
    // Day 1 has a quota of 80 + 5 * 1 = 85, so its 85th kill wins. Day 0 has no win by kills,
    // matching createMonster, which does not stop spawning then.
    if (zombie_cur_kill_count == zombie_max_count && UserManager::getInstance().getDays() > 0 && !battle_over) {
        // With a battle screen the win is settled in the callback given to showLive. battle_over
        // is still false until it runs, so a line that falls first turns mission_compete into a
        // no-op.
        eng::Console::print("today is save!");
        if (fight_ui)
            fight_ui->showLive([this] { mission_compete(); });
        else
            mission_compete();
    }
}

void GameSceneManager::blowWall(double damage) {
    // The first day of the first play-through cannot be lost.
    if (UserManager::getInstance().getDays() <= 1 && storedInt("zhoumu", 1) == 1) damage = 0;
    curHP -= damage;
    AudioManager::getInstance().playEffect(randomInt(1, 2) == 1 ? "sounds/crash.mp3" : "sounds/hit.mp3");
    // Set to 0 before mission_failed, which writes curHP to the profile; an overshoot such as 5 -
    // 12 = -7 is not stored.
    if (curHP <= 0) {
        curHP = 0;
        mission_failed();
    }
    if (fight_ui && maxHP > 0) fight_ui->change_xuetiao_qiangti(static_cast<float>(curHP / maxHP * 100.0));
}

// Saves first and shows last: hit points and the next day go to the profile, exit_scene stops the
// battle, and the settlement dialog then gets counters that exit_scene has kept.
void GameSceneManager::mission_compete() {
    if (battle_over) return;
    battle_over = true;
    auto& user = UserManager::getInstance();
    if (typeID == 2)
        user.setWallCurHP(static_cast<int>(curHP));
    else
        user.setFrontCurHP(static_cast<int>(curHP));
    user.setDays(MathUtils::addClamped(days, 1));
    exit_scene();
    showDialog("settle", {1, zombie_cur_kill_count, zombie_max_count, game_time, gold});
    // The one-battle buffs are used up.
    user.setBuffPro({0, 0, 0, 0});
    // days still holds the day just won, so 1 is added again: winning day 5 stores 6 and logs 6.
    Telemetry::logPlayer(4, MathUtils::addClamped(days, 1));
}

// Unlike a win this pauses without calling exit_scene, so guns, zombies and effects stay in place
// for onResume to continue after a revive.
void GameSceneManager::mission_failed() {
    if (battle_over) return;
    battle_over = true;
    over_by_failure = true;
    auto& user = UserManager::getInstance();
    // The first value is the day plus 100: day 5 is logged as 105 and 5.
    Telemetry::logPlayer(MathUtils::addClamped(days, 100), days);
    const int line = typeID == 2 ? 2 : 1;
    // The profile moves to the wall while typeID here stays as it is, so a battle resumed after a
    // revive goes on at the front line.
    if (line == 1) {
        // The campaign moves back to the wall.
        user.setTypeID(2);
        user.setFrontCurHP(static_cast<int>(curHP));
    } else {
        user.setWallCurHP(static_cast<int>(curHP));
    }
    onPause();
    showDialog("gift", {7, line});
    user.setBuffPro({0, 0, 0, 0});
}

void GameSceneManager::check_bomm_range(float x, float y, float w, float h, Weapon weapon) {
    double damage = 0;
    if (weapon == Weapon::rocket_gun && rocket_gun) {
        damage = rocket_gun->damage;
    } else if (weapon == Weapon::connon && connon) {
        damage = connon->damage;
    } else {
        cclog("check_bomm_range: no gun for weapon %d", static_cast<int>(weapon));
        return;
    }
    // The weapon stops here: blowRange calls blowZombie with its default, Weapon::none.
    blowRange(x, y, w, h, damage);
}

void GameSceneManager::blowRange(float x, float y, float w, float h, double damage) {
    if (!fight_ui) return;
    // A copy: a kill may take the zombie out of the table.
    for (const auto& [id, zombie] : fight_ui->zombieSnapshot()) {
        if (!zombie || !zombie->isVisible()) continue;
        const auto& p = zombie->get_position();
        // Tests the zombie's position as a point, not its picture: with x = 100 and w = 50 a
        // zombie at 150 is hit and one at 151 is not.
        if (p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h) blowZombie(*zombie, damage);
    }
}

void GameSceneManager::showBommEff(float x, float y, Weapon weapon, float scale) {
    const auto& layer = battleLayer();
    if (!layer) return;
    if (weapon != Weapon::rocket_gun && weapon != Weapon::connon) {
        cclog("showBommEff: no impact for weapon %d", static_cast<int>(weapon));
        return;
    }
    BoomEff();
    const bool rocket = weapon == Weapon::rocket_gun;

    auto boom = GameWorld::getInstance().effect("eff_bigboom");
    boom->set_parent(layer, 1000);
    auto crater = eng::Sprite::create("uix/crater.png");
    layer->addChild(crater, 1);
    // The crater lingers, then fades and stays hidden until the battle ends.
    crater->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(randomInt(5, 10))),
                                            eng::FadeOut::create(4)));
    auto crash = GameWorld::getInstance().effect("crash");
    crash->set_parent(layer, 1);

    if (rocket) {
        AudioManager::getInstance().playEffect("sounds/expro1.wav");
        boom->set_scale(0.5f);
        crash->set_scale(0.5f);
        boom->set_position(x, y);
        crash->set_position(x, y);
        crater->setScale(randomPoolScale());
        crater->setPosition(x, y - 50);
    } else {
        AudioManager::getInstance().playEffect("sounds/cannonend.mp3");
        boom->set_scale(scale);
        crash->set_scale(scale);
        crater->setScale(scale);
        // The offset grows with the size: a scale of 0.5 lifts blast and crash by 65 and leaves
        // the crater at y.
        boom->set_position(x, y + 130 * scale);
        crash->set_position(x, y + 130 * scale);
        crater->setPosition(x, y);
    }
    boom->play("playeffect", true);
    crash->play("playeffect", true);
    craters.push_back(crater);
    boomeff.push_back(boom);
    boomeff.push_back(crash);
}

void GameSceneManager::createBloodEff(float x, float y) {
    const auto& layer = battleLayer();
    if (!layer || blood_eff_count >= kBloodPoolCap) return;
    auto pool = GameWorld::getInstance().effect("criticalBlood");
    pool->set_scale(randomPoolScale());
    // Pools higher up the screen go further back: y = 300 gives 650 and y = 700 gives 250.
    pool->set_parent(layer, static_cast<int>(950 - std::fabs(y)));
    pool->set_position(x + 30, y - 40);
    blood_eff_id += 1;
    blood_eff_count += 1;
    const int id = blood_eff_id;
    blood_eff[id] = pool;
    // The callbacks hold the pool weakly: blood_eff owns it, and a pool that exit_scene has
    // destroyed is not kept alive by its own animation.
    std::weak_ptr<Effect> weak = pool;
    pool->play("playeffect", true, std::nullopt, false, [this, weak, id] {
        auto self = weak.lock();
        if (!self || self->isDestroyed() || !self->get_real_sprite()) return;
        auto fade = eng::CallFunc::create([this, weak, id] {
            if (auto eff = weak.lock()) eff->destroy();
            // Lowers the count just if the id was still filed. exit_scene empties the map and
            // zeroes the count, and a fade ending later must not take it to -1.
            if (blood_eff.erase(id) > 0) blood_eff_count -= 1;
        });
        self->get_real_sprite()->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(randomInt(5, 10))), eng::FadeOut::create(2), fade));
    });
}

void GameSceneManager::BoomEff() {
    const auto& root = GameStateManager::getInstance().get_game_root();
    if (!root) return;
    // Two square loops, 5 wide and then 3 wide, whose offsets cancel: (5, 0), (0, -5), (-5, 0),
    // (0, 5) sum to (0, 0). Being relative moves, shakes that overlap return the root to its place
    // too.
    root->runAction(eng::Sequence::create(
        ShakeBy::create(0.03f, {5, 0}), ShakeBy::create(0.03f, {0, -5}), ShakeBy::create(0.03f, {-5, 0}),
        ShakeBy::create(0.03f, {0, 5}), ShakeBy::create(0.05f, {3, 0}), ShakeBy::create(0.05f, {0, -3}),
        ShakeBy::create(0.05f, {-3, 0}), ShakeBy::create(0.05f, {0, 3})));
}

void GameSceneManager::showHeroEff(float x, float y) {
    const auto& layer = battleLayer();
    if (!layer) return;
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/skillblow");
    auto mark = eng::Armature::create("skillblow");
    if (!mark) {
        eng::Console::print("showHeroEff: no skillblow animation");
        return;
    }
    mark->setPosition(x, y);
    layer->addChild(mark, 1500);
    mark->getAnimation()->playWithIndex(0);
    heroeff.push_back(mark);
}

eng::ParticleSystemPtr GameSceneManager::createParticle(const std::string& path) {
    // Every trail is the same smoke, whatever the caller names.
    (void)path;
    auto trail = eng::ParticleSystem::create("Particles/tw_1.plist");
    if (!trail) return nullptr;
    trail->setEmissionRate(60);
    trail->setPositionType(eng::ParticleSystem::PositionType::FREE);
    trail->setLife(0.75f);
    trail->setScaleX(0.5f);
    // The list shares ownership until the next init; the caller still has to give the trail a
    // parent and a position.
    particles.push_back(trail);
    return trail;
}

void GameSceneManager::resetForTest() {
    // Taken off their parents first, since replacing the object drops the pointers but leaves the
    // nodes on the layer.
    removeNode(weather);
    removeNode(tree);
    removeNode(zeizao);
    *this = GameSceneManager();
}
