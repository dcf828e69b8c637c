/*
 * Runs one raid at a time on a map the player drags. enter_sence looks up the record, loads
 * picture, floor grid, hero and mercenary, and starts a one-second timer; the timer calls
 * gameUpdata, which sends waves and calls gameResult once the raid is won or lost. A loss passes
 * through the revive offer first, then endRaid plays the ending, closes the raid through
 * GameSenceManager and opens the settlement, from which leaveRaid restores the earlier screens.
 * The state sits in one static object, so the touch, timer and dialog callbacks reach it through
 * getInstance instead of holding a pointer.
 */
#include "manager/GameFireSence.h"

#include "core/LayerManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/IntervalActions.h"
#include "engine/Touch.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgCGame.h"
#include "ui/dlg/DlgCSettlement.h"
#include "ui/dlg/DlgCTask.h"

#include <algorithm>
#include <cmath>

namespace {

// A tile index of any float, NaN and far-off points included, without
// leaving the int range.
int tileIndex(float v) {
    // NaN would pass through floor and clamp unchanged, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // Floor instead of a plain cast, so -0.5 becomes tile -1 and not 0. The clamp must come before
    // the cast, since a float outside the int range has no defined conversion.
    return int(std::clamp(std::floor(v), -1e9f, 1e9f));
}

// A screen the raid needs, made when it is not yet.
template <class T>
T* raidScreen(const char* name) {
    // The result is null when nothing could be made under that name, so callers test it.
    if (!GameUIManager::find_window(name)) GameUIManager::create_window(name);
    return GameUIManager::find<T>(name);
}

} // namespace

GameFireSence& GameFireSence::getInstance() {
    static GameFireSence s;
    return s;
}

// A stored sensitivity of 10 gives 10 / 20 + 1 = 1.5. The cast comes before the division, so the
// fraction is kept.
float GameFireSence::dragFactor() { return float(UserManager::getInstance().getFireSensitivity()) / 20.f + 1.f; }

void GameFireSence::init() {
    // The layer doubles as the "already built" mark, so the listener and the screens are
    // registered once.
    if (layer) return;
    const auto win = eng::Director::getInstance().getWinSize();
    layer = eng::LayerColor::create({0, 0, 0, 0}, win.width, win.height);
    sence = eng::Sprite::create(kFirstMap);
    sence->setPosition(win.width / 2, win.height / 2);
    sence->setScale(kMapScale);
    sence_size = sence->getContentSize();
    layer->addChild(sence);

    auto listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch* t, eng::Event*) { return getInstance().onTouchBegan(t->getLocation()); };
    listener->onTouchMoved = [](eng::Touch* t, eng::Event*) { getInstance().onTouchMoved(t->getLocation()); };
    listener->onTouchEnded = [](eng::Touch* t, eng::Event*) { getInstance().onTouchEnded(t->getLocation()); };
    listener->onTouchCancelled = [](eng::Touch*, eng::Event*) { getInstance().onTouchCancelled(); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer.get());

    layer->setVisible(false);
    if (const auto& canvas = LayerManager::getInstance().get_layer_model()) canvas->addChild(layer);
    Sensitivity = dragFactor();

    // A failed read does not stop the set-up; enter_sence turns away a raid it finds no record
    // for.
    if (!loadRaidTables()) eng::Console::print("raid tables could not be read; no raid can start");
    GameUIManager::registerWindow(DlgCTask::kName, [] { return DlgCTask::create(); });
    GameUIManager::registerWindow(DlgCGame::kName, [] { return DlgCGame::create(); });
    GameUIManager::registerWindow(DlgCSettlement::kName, [] { return DlgCSettlement::create(); });
}

// --- dragging -------------------------------------------------------------------

bool GameFireSence::onTouchBegan(eng::Vec2 p) {
    // A hidden layer still listens; outside a raid the canvas's touches are not ours.
    if (on_touch || !layer || !layer->isVisible()) return false;
    // Both points start at the finger. lastPoint_ then follows each move, while downPoint_ stays
    // for the tap test at the end.
    lastPoint_ = p;
    downPoint_ = p;
    on_touch = true;
    return true;
}

void GameFireSence::onTouchMoved(eng::Vec2 p) {
    if (!on_touch || !sence) return;
    const auto win = eng::Director::getInstance().getWinSize();
    // With a factor of 1.5, a finger moving 10 points right shifts the map 15 points left.
    eng::Vec2 pos = sence->getPosition() - (p - lastPoint_) * Sensitivity;
    // These limits keep a large enough picture covering the canvas. A picture 1000 wide has a half
    // width of 750 at scale 1.5, so on a canvas 640 wide x stays between -110 and 750.
    const float halfW = kMapScale * sence_size.width / 2, halfH = kMapScale * sence_size.height / 2;
    // Lower limit first, so the upper one wins when they cross.
    pos.x = std::min(std::max(pos.x, win.width - halfW), halfW);
    pos.y = std::min(std::max(pos.y, win.height - halfH), halfH);
    sence->setPosition(pos);
    lastPoint_ = p;
}

void GameFireSence::onTouchEnded(eng::Vec2 p) {
    // Decided before onTouchCancelled, which clears both the hold and downPoint_. Only the end
    // point counts, not the way the finger took.
    const bool tap = on_touch && p.distance(downPoint_) <= kTapSlop;
    onTouchCancelled();
    // A tap, not a drag: the hero aims at the monster under the finger.
    if (tap && sence) GameSenceManager::getInstance().aimAt(sence->convertToNodeSpace(p));
}

void GameFireSence::onTouchCancelled() {
    lastPoint_ = {};
    downPoint_ = {};
    on_touch = false;
}

// --- starting a raid --------------------------------------------------------------

void GameFireSence::enter_sence(int id, int type) {
    eng::Console::print("fubenID:" + std::to_string(id) + ",fuben_Type:" + std::to_string(type));
    if (!layer) init();
    const auto* table = raidTableOfType(type);
    const RaidConfig* record = table ? table->find(id) : nullptr;
    // Checked before any screen is hidden or raid value changed, so an unknown id leaves
    // everything on show as it was.
    if (!record) {
        eng::Console::printf("raid %d of type %d has no record; it does not start", id, type);
        return;
    }
    // The raid covers the screen; what was showing comes back when it is
    // left. A raid started over another keeps the first one's screens.
    for (const auto& name : GameUIManager::get_all_inshow()) {
        // The raid's own screens are neither hidden here nor remembered, so leaveRaid does not
        // bring them back.
        if (name == DlgCGame::kName || name == DlgCSettlement::kName || name == DlgCTask::kName) continue;
        GameUIManager::hide_window(name);
        if (std::find(screensBefore_.begin(), screensBefore_.end(), name) == screensBefore_.end())
            screensBefore_.push_back(name);
    }

    auto& manager = GameSenceManager::getInstance();
    fubenID = id;
    fuben_Type = type;
    // The manager gets the map sprite before it is asked for a hero or a mercenary.
    manager.init(id, sence, type);

    const auto win = eng::Director::getInstance().getWinSize();
    layer->setVisible(true);
    // A shake still running from BoomEff would otherwise push the map off the centre set next.
    sence->stopAllActions();
    sence->setPosition(win.width / 2, win.height / 2);
    m_fubenTime = 0;
    m_resultTime = 0;
    fubenHp = kFullHp;
    // The field holds the armor during the raid; gameOut writes it back to the profile.
    armor = UserManager::getInstance().getArmor();
    // Points into the raid table and owns nothing, so it must be dropped before the tables are
    // cleared.
    m_fuben = record;
    propTable.clear();

    const std::string base = "uix/sence/" + record->mapName;
    sence->setTexture(base + ".jpg");
    // The drag limits are worked out from this size, so it is read again after every change of
    // picture.
    sence_size = sence->getContentSize();
    sence->removeAllChildren();
    // Without a tile map the grid stays empty and isInTheBarrier answers 0 everywhere.
    map_barrier = TMXMap::load(base + ".tmx");
    m_blockmap.clear();
    _initBlockMap();
    SetBlockMap(map_barrier);

    auto& profile = UserManager::getInstance();
    const auto* task = raidScreen<DlgCTask>(DlgCTask::kName);
    // A free gun from the task screen goes before the player's own guns and leaves the profile's
    // gun in use untouched.
    const int freeGun = task ? task->getFreeGun() : 0;
    if (freeGun != 0) {
        m_hero = manager.makeHero(freeGun);
    } else {
        const auto guns = profile.getSecondGun();
        const int first = guns.size() > 0 ? guns[0].value_or(0) : 0;
        const int second = guns.size() > 1 ? guns[1].value_or(0) : 0;
        // An empty slot counts as 0, so slots of empty and 7 give 7, while 3 and 7 give 3.
        profile.setUseGun(first != 0 ? first : second);
        m_hero = manager.makeHero(profile.getUseGun());
    }

    // A raid started over another finds the timer running and keeps it.
    if (m_timer.isIdle()) m_timer.start(1.0f, [](float) { getInstance().gameUpdata(); });

    // A mercenary of an earlier raid does not stay on.
    Mercenary.reset();
    if (const int index = profile.getMercenary(); index != 0) Mercenary = manager.makeMercenary(index);
}

void GameFireSence::change_hero(int gun) {
    // The old hero's node leaves its parent before the pointer to it is replaced.
    if (m_hero && m_hero->node) m_hero->node->removeFromParent();
    m_hero = GameSenceManager::getInstance().makeHero(gun);
}

void GameFireSence::BoomEff() {
    if (!sence) return;
    // The eight relative moves add up to zero, so after 0.32 seconds the map is back where the
    // shake found it, wherever it had been dragged.
    sence->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.03f, {5, 0}), eng::MoveBy::create(0.03f, {0, -5}), eng::MoveBy::create(0.03f, {-5, 0}),
        eng::MoveBy::create(0.03f, {0, 5}), eng::MoveBy::create(0.05f, {3, 0}), eng::MoveBy::create(0.05f, {0, -3}),
        eng::MoveBy::create(0.05f, {-3, 0}), eng::MoveBy::create(0.05f, {0, 3})));
}

// --- floor grid -------------------------------------------------------------------

void GameFireSence::_initBlockMap() {
    m_blockmap.clear();
    if (!map_barrier) return;
    // Indexed by row first, then column; every cell starts as 0, open.
    m_blockmap.assign(size_t(map_barrier->getHeight()), std::vector<int>(size_t(map_barrier->getWidth()), 0));
}

void GameFireSence::SetBlockMap(const std::shared_ptr<TMXMap>& map) {
    if (!map) return;
    const TMXMap::Layer* floor = map->getLayer("floorLayer");
    if (!floor) {
        eng::Console::print("tile map " + map->getName() + ": no layer floorLayer; the floor grid stays open");
        return;
    }
    // Fills the grid _initBlockMap has sized, so that must run first. Taking the smaller of both
    // sizes keeps a differing map from writing past the grid.
    const int rows = std::min<int>(map->getHeight(), int(m_blockmap.size()));
    for (int r = 0; r < rows; ++r) {
        auto& line = m_blockmap[size_t(r)];
        const int cols = std::min<int>(map->getWidth(), int(line.size()));
        for (int c = 0; c < cols; ++c) {
            // A gid of 0 means no tile in that cell, which stays open.
            const uint32_t gid = TMXMap::getTileGIDAt(*floor, c, r);
            int cell = 0;
            if (gid != 0) {
                if (const auto* props = map->getPropertiesForGID(gid)) {
                    auto is = [props](const char* key) {
                        auto it = props->find(key);
                        return it != props->end() && it->second == "TRUE";
                    };
                    // Only the exact text "TRUE" counts, and floor wins when a tile carries both.
                    cell = is("floor") ? 1 : is("sky") ? 2 : 0;
                }
            }
            line[size_t(c)] = cell;
        }
    }
}

std::pair<int, int> GameFireSence::tileCoordForPosition(float x, float y) const {
    if (!map_barrier) return {0, 0};
    const float tw = float(map_barrier->getTileWidth()), th = float(map_barrier->getTileHeight());
    // y runs upwards but rows run downwards, hence the flip. With 20 rows of 32 points, y = 639 is
    // row 0, and y = 0 gives row 20, one past the last, which isInTheBarrier clamps.
    return {tileIndex(x / tw), tileIndex((th * float(map_barrier->getHeight()) - y) / th)};
}

eng::Vec2 GameFireSence::PositionFortileCoord(int column, int row) const {
    if (!map_barrier) return {0, 0};
    const float tw = float(map_barrier->getTileWidth()), th = float(map_barrier->getTileHeight());
    // The tile's top left corner: with 20 rows of 32 points, column 2 and row 3 give (64, 544).
    return {std::floor(float(column) * tw), std::floor(th * float(map_barrier->getHeight()) - float(row) * th)};
}

int GameFireSence::isInTheBarrier(float x, float y) const {
    if (!map_barrier) return 0;
    const float w = float(map_barrier->getWidth() * map_barrier->getTileWidth());
    const float h = float(map_barrier->getHeight() * map_barrier->getTileHeight());
    // Written as a negated test so that NaN, which fails every comparison, counts as outside.
    if (!(x >= 0 && y >= 0 && x <= w && y <= h)) return 1;
    if (m_blockmap.empty()) return 0;
    auto [column, row] = tileCoordForPosition(x, y);
    // The right and bottom edges belong to the last column and row.
    row = std::clamp(row, 0, int(m_blockmap.size()) - 1);
    const auto& line = m_blockmap[size_t(row)];
    if (line.empty()) return 0;
    column = std::clamp(column, 0, int(line.size()) - 1);
    return line[size_t(column)];
}

// --- the tick ---------------------------------------------------------------------

void GameFireSence::gameUpdata() {
    if (!m_fuben) return;
    auto& manager = GameSenceManager::getInstance();
    if (fubenHp > 0) {
        // Healing happens only above 0 hit points, so it cannot undo a loss; 95 plus 10 stops at
        // 100.
        if (Mercenary && Mercenary->skillType == 1) fubenHp = std::min(kFullHp, fubenHp + Mercenary->skillValue);
        for (const auto& w : m_fuben->warm) {
            // The test is for equality, so an entry fires only on the tick of its own second and
            // is not made up later.
            if (w[0] == m_fubenTime) {
                manager.waringEff(w[2]);
                break;
            }
        }
        for (const auto& wave : m_fuben->times) {
            if (wave[0] == m_fubenTime) {
                manager.manager_monster(wave[1]);
                break;
            }
        }
        // Checked after the waves, so a wave due in the winning second is still sent. The count
        // starts at 0, so a time goal of 60 is met on the 61st tick.
        if (m_fuben->winMode == 1 && manager.getDestroyedCount() >= m_fuben->winModeValue) {
            gameResult("win");
        } else if (m_fuben->winMode == 2 && m_fubenTime >= m_fuben->winModeValue) {
            gameResult("win");
        }
    } else {
        gameResult("lost");
    }
    m_fubenTime += 1;
}

// --- ending -----------------------------------------------------------------------

void GameFireSence::gameResult(const std::string& result) {
    auto& manager = GameSenceManager::getInstance();
    manager.pause();
    // Taken before gameUpdata raises the count, so it names the second just played.
    m_resultTime = m_fubenTime;
    const bool won = result == "win";
    // The condition reads as (won or type 3), then 0, else 1.
    const int endCode = won || fuben_Type == 3 ? 0 : 1;
    auto* game = raidScreen<DlgCGame>(DlgCGame::kName);
    if (!game) {
        // Only without init: there is no screen to end on.
        manager.gameOut(endCode);
        return;
    }
    if (won) {
        endRaid(endCode);
        return;
    }
    game->isResurgence(
        [] {
            auto& scene = getInstance();
            // Refilled before the raid goes on, since a tick at 0 hit points would lose it again.
            scene.fubenHp = kFullHp;
            GameSenceManager::getInstance().continueRaid();
            GameSenceManager::getInstance().boom();
        },
        [endCode] { getInstance().endRaid(endCode); });
}

void GameFireSence::endRaid(int endCode) {
    auto* game = raidScreen<DlgCGame>(DlgCGame::kName);
    if (!game) return;
    // The end code is passed on as 1 or 2. Each later step waits in the callback of the one
    // before, so gameOut has run by the time the settlement opens.
    game->gameEndrunAction(endCode + 1, [endCode] {
        GameUIManager::hide_window(DlgCGame::kName, ScreenData([endCode] {
                                       GameSenceManager::getInstance().gameOut(endCode);
                                       GameUIManager::show_window(DlgCSettlement::kName);
                                   }));
    });
}

// The second count is kept, so gameContinue resumes the timetable where it stood.
void GameFireSence::gamePuse() { m_timer.stop(); }

void GameFireSence::gameContinue() {
    // Read again, so a sensitivity changed during the pause takes effect.
    Sensitivity = dragFactor();
    if (m_timer.isIdle()) m_timer.start(1.0f, [](float) { getInstance().gameUpdata(); });
}

void GameFireSence::gameOut() {
    m_timer.stop();
    if (layer) layer->setVisible(false);
    // A finger still down when the raid ends would otherwise make onTouchBegan refuse touches in
    // the next one.
    on_touch = false;
    UserManager::getInstance().setArmor(armor);
    // A task's free gun serves the one raid it was handed out for.
    if (auto* task = GameUIManager::find<DlgCTask>(DlgCTask::kName)) task->setFreeGun(0);
}

void GameFireSence::leaveRaid() {
    GameUIManager::hide_window(DlgCSettlement::kName);
    // The list is taken over and emptied before any screen is shown, so whatever showing them sets
    // off meets an empty list.
    const auto back = std::move(screensBefore_);
    screensBefore_.clear();
    for (const auto& name : back) GameUIManager::show_window(name);
}

void GameFireSence::resetForTest() {
    screensBefore_.clear();
    downPoint_ = {};
    // Stopped before the layer and map go, so no tick works on a half-cleared raid.
    m_timer.stop();
    if (layer) layer->removeFromParent();
    layer.reset();
    sence.reset();
    sence_size = {};
    on_touch = false;
    Sensitivity = 1;
    fubenID = fuben_Type = 0;
    m_fuben = nullptr;
    m_fubenTime = 0;
    fubenHp = kFullHp;
    armor = 0;
    propTable.clear();
    map_barrier.reset();
    m_blockmap.clear();
    m_hero.reset();
    Mercenary.reset();
    lastPoint_ = {};
    clearRaidTables();
}
