/*
 * Runs the fight of a raid on top of GameFireSence, which holds the layer, the barrier tiles, the
 * raid's settings, its hit points and its timer. init starts the frame tick; makeHero must come
 * before manager_monster, because it reads the floor grid and marks the cells monsters may appear
 * in. An active tick walks the monsters along planned ways or lets them strike, then lets the hero
 * act, drops bodies that are gone and redraws the bar. The map, the hero and the banner are held
 * weakly, so the raid does not keep them alive.
 */
#include "manager/GameSenceManager.h"

#include "config/MonsterConfig.h"
#include "config/RaidConfig.h"
#include "core/Effect.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "manager/GameFireSence.h"
#include "utils/Random.h"

#include <algorithm>
#include <deque>
#include <map>

namespace {

// The mercenaries a player could hire for a raid, by index.
const std::map<int, GameSenceManager::Mercenary> kMercenaries = {
    {1, {1, 1, 5}},   // medic: heals the raid line
    {2, {2, 2, 10}},  // gunner
    {3, {3, 1, 10}},  // field surgeon
};

// Cells this close to the map's border count as its edge.
constexpr int kEdgeCells = 2;
constexpr float kHpBarWidth = 300;

GameFireSence& scene() { return GameFireSence::getInstance(); }

} // namespace

GameSenceManager& GameSenceManager::getInstance() {
    static GameSenceManager m;
    return m;
}

// Also the way to tear a raid down: with a null map it clears the old state, stops the tick and
// returns before the bar or a new tick is set up.
void GameSenceManager::init(int fubenID, const eng::NodePtr& map, int fubenType) {
    fubenID_ = fubenID;
    fubenType_ = fubenType;
    map_ = map;
    destroyed_ = 0;
    paused_ = false;
    endCode_.reset();
    clearMonsters();
    hero_.reset();
    cols_ = rows_ = 0;
    reachable_.clear();
    if (auto b = banner_.lock())
        if (auto* band = b->getParent()) band->removeFromParent();
    frame_.stop();
    if (!map) return;
    buildHud();
    frame_.start(0, [](float dt) { getInstance().update(dt); });
}

// --- the grid -----------------------------------------------------------------------

GameSenceManager::Cell GameSenceManager::cellOf(eng::Vec2 p) const { return scene().tileCoordForPosition(p.x, p.y); }

// The scene gives a tile's upper left corner, so the centre is half a tile right and half a tile
// down: corner (80, 200) with 40 by 40 tiles gives (100, 180).
eng::Vec2 GameSenceManager::centreOf(Cell c) const {
    const auto& tiles = scene().map_barrier;
    if (!tiles) return {0, 0};
    const eng::Vec2 corner = scene().PositionFortileCoord(c.first, c.second);
    return {corner.x + float(tiles->getTileWidth()) / 2, corner.y - float(tiles->getTileHeight()) / 2};
}

// Cells off the map count as blocked, which stops the searches at the border. cols_ and rows_ must
// be set, and the cell is judged by the barrier at its centre point alone.
bool GameSenceManager::isOpen(Cell c) const {
    if (c.first < 0 || c.second < 0 || c.first >= cols_ || c.second >= rows_) return false;
    const eng::Vec2 p = centreOf(c);
    return scene().isInTheBarrier(p.x, p.y) == 0;
}

// Clears reachable_ along with the old grid, so a caller that still needs spawn cells has to run
// markReachable afterwards, as update and makeHero do.
void GameSenceManager::readGrid() {
    const auto& tiles = scene().map_barrier;
    cols_ = tiles ? tiles->getWidth() : 0;
    rows_ = tiles ? tiles->getHeight() : 0;
    reachable_.clear();
    astar_.init();
    if (cols_ <= 0 || rows_ <= 0) return;
    // The path finder's grid is a list of columns; 1 blocks.
    Astar::Grid grid(size_t(cols_), std::vector<int>(size_t(rows_), 1));
    for (int c = 0; c < cols_; ++c)
        for (int r = 0; r < rows_; ++r)
            if (isOpen({c, r})) grid[size_t(c)][size_t(r)] = 0;
    astar_.set_map(grid);
}

// Floods outward from the given cell over its eight neighbours. The result is stored row by row:
// with 10 columns, cell (3, 2) has index 2 * 10 + 3 = 23. A blocked start leaves all entries 0,
// and manager_monster then falls back to the border of the picture.
void GameSenceManager::markReachable(Cell from) {
    // The cells monsters can come from: those joined to the hero's.
    reachable_.assign(size_t(cols_ * rows_), 0);
    if (!isOpen(from)) return;
    std::deque<Cell> todo{from};
    reachable_[size_t(from.second * cols_ + from.first)] = 1;
    while (!todo.empty()) {
        const Cell c = todo.front();
        todo.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Cell n{c.first + dx, c.second + dy};
                if ((dx == 0 && dy == 0) || !isOpen(n)) continue;
                // No corner of a blocked cell is cut, as the path finder walks.
                if (dx != 0 && dy != 0 && (!isOpen({n.first, c.second}) || !isOpen({c.first, n.second}))) continue;
                auto& seen = reachable_[size_t(n.second * cols_ + n.first)];
                if (seen) continue;
                // Marked when queued, not when taken out, so no cell enters the queue twice and
                // the loop ends.
                seen = 1;
                todo.push_back(n);
            }
    }
}

// --- hero and mercenary --------------------------------------------------------------

std::shared_ptr<GameSenceManager::Hero> GameSenceManager::makeHero(int gun) {
    auto map = map_.lock();
    readGrid();
    eng::Vec2 at{0, 0};
    if (map) {
        const eng::Size s = map->getContentSize();
        at = {s.width / 2, s.height / 2};
    }
    if (cols_ > 0) {
        // The open cell nearest the middle of the picture.
        const Cell middle = cellOf(at);
        std::optional<Cell> best;
        int bestD = 0;
        for (int c = 0; c < cols_; ++c)
            for (int r = 0; r < rows_; ++r) {
                // Squared distance in cells is enough for comparing: 3 across and 4 up gives 25.
                // Equal distances keep the cell found first, going column by column.
                const int d = (c - middle.first) * (c - middle.first) + (r - middle.second) * (r - middle.second);
                if ((!best || d < bestD) && isOpen({c, r})) {
                    best = Cell{c, r};
                    bestD = d;
                }
            }
        if (best) {
            at = centreOf(*best);
            markReachable(*best);
        }
    }
    auto hero = Hero::create(gun, map, at);
    // Held weakly: whoever keeps the returned pointer owns the hero, and once it is gone update no
    // longer moves monsters.
    hero_ = hero;
    refreshHud();
    return hero;
}

std::shared_ptr<GameSenceManager::Mercenary> GameSenceManager::makeMercenary(int index) {
    auto it = kMercenaries.find(index);
    if (it == kMercenaries.end()) {
        eng::Console::printf("raid: no mercenary %d", index);
        return nullptr;
    }
    return std::make_shared<Mercenary>(it->second);
}

// --- warnings and waves --------------------------------------------------------------

eng::LabelPtr GameSenceManager::getBanner() const { return banner_.lock(); }

void GameSenceManager::waringEff(int warning) {
    const RaidConfig* raid = scene().m_fuben;
    const std::string text = raid ? raid->warningText(warning) : std::string();
    if (text.empty()) {
        eng::Console::printf("raid warning %d has no text", warning);
        return;
    }
    const auto& layer = scene().layer;
    if (!layer) return;
    // A new warning takes the place of one still on show.
    if (auto old = banner_.lock())
        if (auto* band = old->getParent()) band->removeFromParent();
    const auto win = eng::Director::getInstance().getWinSize();
    // A red band across the screen with the warning in large outlined text.
    auto band = eng::LayerColor::create({120, 16, 10, 190}, win.width, 96);
    band->setPosition(0, win.height * 0.62f);
    auto label = eng::Label::createWithTTF(text, "宋体", 48);
    label->enableOutline({30, 6, 4, 255}, 3);
    label->setTextColor({255, 226, 120, 255});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(win.width / 2, 48);
    band->addChild(label);
    layer->addChild(band, 200);
    band->runAction(eng::Sequence::create(eng::DelayTime::create(kBannerSeconds), eng::RemoveSelf::create()));
    // Weak, so it runs empty once the band has removed itself. It points to the label, which is
    // why the code that clears a banner goes through getParent to reach the band.
    banner_ = label;
}

void GameSenceManager::manager_monster(int wave) {
    const RaidConfig* raid = scene().m_fuben;
    auto map = map_.lock();
    if (!raid || !map) return;
    auto hero = hero_.lock();
    // Where monsters may appear: reachable cells near the edge, else any reachable one.
    std::vector<Cell> edge, anyReachable;
    for (int c = 0; c < cols_; ++c)
        for (int r = 0; r < rows_; ++r) {
            if (reachable_.empty() || !reachable_[size_t(r * cols_ + c)]) continue;
            if (hero && cellOf(hero->getPosition()) == Cell{c, r}) continue;
            anyReachable.push_back({c, r});
            // With 20 columns, columns 0, 1, 18 and 19 are edge; rows work alike.
            if (c < kEdgeCells || r < kEdgeCells || c >= cols_ - kEdgeCells || r >= rows_ - kEdgeCells)
                edge.push_back({c, r});
        }
    const auto& from = edge.empty() ? anyReachable : edge;
    const eng::Size size = map->getContentSize();
    for (const auto& group : raid->wave(wave)) {
        const MonsterConfig* kind = data_monsterConfigs.find(group.kind);
        if (!kind) {
            eng::Console::printf("raid wave %d: the zombie table has no kind %d", wave, group.kind);
            continue;
        }
        for (int i = 0; i < group.count; ++i) {
            eng::Vec2 at;
            // from is empty without a grid, and also when no reachable cell is left besides the
            // hero's own.
            if (!from.empty()) {
                at = centreOf(from[size_t(Random::shared().range(0, int64_t(from.size()) - 1))]);
            } else {
                // No floor grid: anywhere along the picture's border.
                const bool side = Random::shared().uniform() < 0.5;
                const float t = float(Random::shared().uniform());
                at = side ? eng::Vec2{Random::shared().uniform() < 0.5 ? 0.f : size.width, t * size.height}
                          : eng::Vec2{t * size.width, Random::shared().uniform() < 0.5 ? 0.f : size.height};
            }
            monsters_.push_back(RaidMonster::create(*kind, map, at));
        }
    }
}

// --- the fight -----------------------------------------------------------------------

void GameSenceManager::plan(RaidMonster& m, Cell heroCell) {
    auto hero = hero_.lock();
    if (!hero) return;
    if (cols_ <= 0) {
        m.setPath({hero->getPosition()}, heroCell);
        return;
    }
    const Cell start = cellOf(m.getPosition());
    std::vector<eng::Vec2> points;
    // A way of goal, B, A, start becomes the points A, B, goal.
    if (auto way = astar_.findWay(start.first, start.second, heroCell.first, heroCell.second)) {
        // The way comes goal first; the start cell is where the monster stands.
        for (auto it = way->rbegin(); it != way->rend(); ++it) {
            if (Cell{it->x, it->y} == start) continue;
            points.push_back(centreOf({it->x, it->y}));
        }
        // A way made of the start cell alone means monster and hero share a cell but are still out
        // of reach of each other; the last stretch goes straight to the hero.
        if (!way->empty() && points.empty()) points.push_back(hero->getPosition());
    }
    // Without a way the path is empty, yet the goal is recorded, so update does not search again
    // in each tick until the hero changes cell.
    m.setPath(std::move(points), heroCell);
}

void GameSenceManager::strike(RaidMonster& m) {
    auto& s = scene();
    // Armour is taken off flat: attack 10 against armour 4 costs 6, attack 3 costs 0 instead of
    // healing.
    const int harm = std::max(0, m.getAttack() - s.armor);
    s.fubenHp = std::max(0, s.fubenHp - harm);
}

void GameSenceManager::killed(RaidMonster& m) {
    monsterDestroyed();
    // A pool of blood under the body, fading a few seconds later.
    auto map = map_.lock();
    if (!map) return;
    auto pool = Effect::create("criticalBlood");
    pool->set_parent(map, 1);
    pool->set_scale(0.45f);
    pool->set_position(m.getPosition().x, m.getPosition().y);
    // The callbacks own the pool, because no list here keeps it; it has to live until the fade is
    // over and destroy() runs.
    pool->play("playeffect", true, std::nullopt, false, [pool] {
        if (!pool->get_real_sprite()) return;
        pool->get_real_sprite()->runAction(eng::Sequence::create(
            eng::DelayTime::create(4), eng::FadeOut::create(2), eng::CallFunc::create([pool] { pool->destroy(); })));
    });
}

void GameSenceManager::update(float dt) {
    // The fight stands still whenever the raid's tick does.
    if (paused_ || scene().m_timer.isIdle()) return;
    auto hero = hero_.lock();
    if (hero) {
        const Cell heroCell = cols_ > 0 ? cellOf(hero->getPosition()) : Cell{0, 0};
        // Limits the costly reading of the floor to once per tick, however many monsters find
        // their way blocked.
        bool gridRead = false;
        for (const auto& m : monsters_) {
            if (!m->isAlive()) continue;
            const bool near = m->getPosition().distance(hero->getPosition()) <= kReach;
            if (m->getState() == RaidMonster::State::Strike) {
                if (!near) {
                    m->startWalking();
                    plan(*m, heroCell);
                    continue;
                }
                m->strikeClock -= dt;
                if (m->strikeClock <= 0) {
                    // Adding 1 instead of setting 1 keeps the rhythm: a clock at 0.01 less a dt of
                    // 0.03 is -0.02, strikes, and goes on from 0.98.
                    m->strikeClock += 1.0f;
                    strike(*m);
                }
                continue;
            }
            if (near) {
                m->startStriking();
                continue;
            }
            const eng::Vec2* next = m->nextPoint();
            const bool blocked = next && cols_ > 0 && scene().isInTheBarrier(next->x, next->y) != 0;
            if (blocked && !gridRead) {
                // The floor changed under the plan: the path finder learns it first.
                readGrid();
                // readGrid has just emptied reachable_; without this the next wave would be put on
                // the picture's border.
                markReachable(heroCell);
                gridRead = true;
            }
            if (m->plannedGoal() != heroCell || blocked) plan(*m, heroCell);
            m->walk(dt);
        }
        // killed changes the count and adds blood but leaves monsters_ alone, so the list does not
        // change while the hero goes through it; removal waits for the erase below.
        hero->tick(dt, monsters_, [this](RaidMonster& m) { killed(m); });
    }
    monsters_.erase(std::remove_if(monsters_.begin(), monsters_.end(), [](const auto& m) { return m->isGone(); }),
                    monsters_.end());
    refreshHud();
}

// Picks the monster nearest to the point within kReach of it. On false the hero's earlier aim is
// left as it was.
bool GameSenceManager::aimAt(eng::Vec2 mapPoint) {
    auto hero = hero_.lock();
    if (!hero) return false;
    auto best = Hero::nearest(monsters_, mapPoint, kReach);
    if (!best) return false;
    hero->aimAt(best);
    return true;
}

// --- the hit-point bar ---------------------------------------------------------------

void GameSenceManager::buildHud() {
    const auto& layer = scene().layer;
    if (!layer) return;
    // Built once and kept: a later raid reuses the nodes and moves them to its own layer.
    if (!hud_) {
        const auto win = eng::Director::getInstance().getWinSize();
        hud_ = eng::LayerColor::create({0, 0, 0, 150}, win.width, 120);
        hud_->setPosition(0, win.height - 120);
        auto back = eng::LayerColor::create({50, 14, 10, 255}, kHpBarWidth + 6, 30);
        back->setPosition(24, 62);
        hud_->addChild(back);
        // The fill is 6 smaller than its back in both directions and starts 3 further in, at 24 +
        // 3 and 62 + 3, which leaves an even frame.
        hpFill_ = eng::LayerColor::create({200, 40, 30, 255}, kHpBarWidth, 24);
        // Shrinks toward its left end.
        hpFill_->setAnchorPoint({0, 0});
        hpFill_->setPosition(27, 65);
        hud_->addChild(hpFill_);
        hpLabel_ = eng::Label::createWithTTF("", "宋体", 26);
        hpLabel_->enableOutline({0, 0, 0, 255}, 2);
        hpLabel_->setAnchorPoint({0.5f, 0.5f});
        hpLabel_->setPosition(27 + kHpBarWidth / 2, 77);
        hud_->addChild(hpLabel_);
        goalLabel_ = eng::Label::createWithTTF("", "宋体", 28);
        goalLabel_->enableOutline({0, 0, 0, 255}, 2);
        goalLabel_->setTextColor({255, 214, 90, 255});
        goalLabel_->setAnchorPoint({0, 0.5f});
        goalLabel_->setPosition(24, 28);
        hud_->addChild(goalLabel_);
        timeLabel_ = eng::Label::createWithTTF("", "宋体", 28);
        timeLabel_->enableOutline({0, 0, 0, 255}, 2);
        timeLabel_->setAnchorPoint({1, 0.5f});
        timeLabel_->setPosition(win.width - 24, 77);
        hud_->addChild(timeLabel_);
    }
    if (hud_->getParent() != layer.get()) {
        hud_->removeFromParent();
        layer->addChild(hud_, 100);
    }
    refreshHud();
}

void GameSenceManager::refreshHud() {
    if (!hud_) return;
    const auto& s = scene();
    const int hp = std::clamp(s.fubenHp, 0, GameFireSence::kFullHp);
    hpFill_->setScaleX(float(hp) / float(GameFireSence::kFullHp));
    hpLabel_->setString("血量 " + std::to_string(hp) + "/" + std::to_string(GameFireSence::kFullHp));
    timeLabel_->setString("时间 " + std::to_string(s.m_fubenTime) + "秒");
    std::string goal;
    // Mode 1 shows kills against the target; other modes show seconds held against it. Without a
    // raid the line is empty.
    if (s.m_fuben && s.m_fuben->winMode == 1)
        goal = "击杀 " + std::to_string(destroyed_) + "/" + std::to_string(s.m_fuben->winModeValue);
    else if (s.m_fuben)
        goal = "坚守 " + std::to_string(s.m_fubenTime) + "/" + std::to_string(s.m_fuben->winModeValue) + "秒" +
               "  击杀 " + std::to_string(destroyed_);
    goalLabel_->setString(goal);
}

// --- pause, revive and the way out ----------------------------------------------------

void GameSenceManager::clearMonsters() { monsters_.clear(); }

void GameSenceManager::pause() {
    paused_ = true;
    frame_.stop();
    GameFireSence::getInstance().gamePuse();
}

void GameSenceManager::continueRaid() {
    paused_ = false;
    // A second call finds the tick running and starts no other one; with the map gone there is
    // nothing to tick for.
    if (frame_.isIdle() && !map_.expired()) frame_.start(0, [](float dt) { getInstance().update(dt); });
    GameFireSence::getInstance().gameContinue();
}

// Hits all living monsters within kBlastReach of the hero. blow comes last in the condition, so it
// is called just for those, and its true result marks a kill.
void GameSenceManager::boom() {
    GameFireSence::getInstance().BoomEff();
    auto hero = hero_.lock();
    if (!hero) return;
    for (const auto& m : monsters_)
        if (m->isAlive() && m->getPosition().distance(hero->getPosition()) <= kBlastReach && m->blow(kBlastDamage))
            killed(*m);
}

void GameSenceManager::gameOut(int endCode) {
    endCode_ = endCode;
    paused_ = true;
    frame_.stop();
    clearMonsters();
    GameFireSence::getInstance().gameOut();
}

void GameSenceManager::resetForTest() {
    // Returns early on the null map, so the bar is not built again before it is dropped below.
    init(0, nullptr, 0);
    if (hud_) hud_->removeFromParent();
    hud_.reset();
    hpFill_.reset();
    hpLabel_.reset();
    goalLabel_.reset();
    timeLabel_.reset();
}
